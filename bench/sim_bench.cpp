// Rolls per second of zandek-sim's strategy runs beside a bare loop that only throws the dice as RollDice does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "sim/sim.h"

namespace {

// Fifteen frames of two draws, die 1 first, through the platform's RandomBelow as RollDice draws them;
// the last frame is the roll. Nothing else: no drawing, no tone, no settlement.
void BareDice(benchmark::State& state) {
  HeadlessPlatform platform("");
  platform.drawingEnabled = false;
  SetCurrentPlatform(&platform);
  platform.SeedRandom(1);
  int64_t totals = 0;
  for (auto _ : state) {
    for (int frame = 1; frame <= 15; ++frame) {
      game.die1 = uint8_t(RandomBelow(6));
      game.die2 = uint8_t(RandomBelow(6));
    }
    totals += game.die1 + game.die2 + 2;
  }
  benchmark::DoNotOptimize(totals);
  SetCurrentPlatform(nullptr);
  state.counters["rolls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One strategy on the simulator's table, every winner dialog answered the same way.
void Strategy(benchmark::State& state, const char* name, sim::WinnerChoice choice) {
  sim::RunOptions options;
  options.winner = choice;
  sim::StrategyBets(name, 10, options.bets);
  sim::StrategyRun run(options);
  for (auto _ : state) run.Roll();
  state.counters["rolls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Collects the best rolls per second of each benchmark's repetitions for the ratio table printed at the end.
// Other work on the machine only ever slows a repetition down, so the best one is the fairest figure.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("rolls/s");
      if (it == r.counters.end() || r.run_type != Run::RT_Aggregate || r.aggregate_name != "best") continue;
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      order.push_back(name);
      rates[name] = it->second.value;
    }
  }
  std::vector<std::string> order;
  std::map<std::string, double> rates;
};

constexpr int kRepetitions = 5;

double Best(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

// Repeated, with the best of the repetitions reported next to the usual aggregates.
benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, double seconds) {
  return b->MinTime(seconds)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->ComputeStatistics("best", Best);
}

}  // namespace

BENCHMARK(BareDice)->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 0.5); });
BENCHMARK_CAPTURE(Strategy, pass_odds_same, "pass-odds", sim::WinnerChoice::Same)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0); });
BENCHMARK_CAPTURE(Strategy, come_odds_same, "come-odds", sim::WinnerChoice::Same)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0); });
BENCHMARK_CAPTURE(Strategy, iron_cross_same, "iron-cross", sim::WinnerChoice::Same)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0); });
BENCHMARK_CAPTURE(Strategy, pass_odds_takedown, "pass-odds", sim::WinnerChoice::TakeDown)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0); });
BENCHMARK_CAPTURE(Strategy, come_odds_takedown, "come-odds", sim::WinnerChoice::TakeDown)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0); });
BENCHMARK_CAPTURE(Strategy, iron_cross_takedown, "iron-cross", sim::WinnerChoice::TakeDown)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0); });
BENCHMARK(BareDice)->Name("BareDiceAgain")->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 0.5); });

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The bare loop runs first and last; the faster of the two is the yardstick.
  double bare = 0;
  for (const char* name : {"BareDice", "BareDiceAgain"}) {
    const auto it = reporter.rates.find(name);
    if (it != reporter.rates.end() && it->second > bare) bare = it->second;
  }
  if (bare <= 0) return 0;
  std::printf("\n%-34s %14s %8s  %s\n", "best of 5", "rolls/s", "ratio", "target: 1/20 of the bare loop");
  for (const std::string& name : reporter.order) {
    const double rate = reporter.rates[name];
    if (name.rfind("BareDice", 0) == 0) {
      std::printf("%-34s %14.0f\n", (name + " (30 draws a roll)").c_str(), rate);
      continue;
    }
    std::printf("%-34s %14.0f %8s  %s\n", name.c_str(), rate, ("1/" + std::to_string(int(bare / rate + 0.5))).c_str(),
                rate * 20 >= bare ? "met" : "missed");
  }
  benchmark::Shutdown();
  return 0;
}
