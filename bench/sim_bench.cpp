// Rolls per second of zandek-sim's strategy runs beside a bare loop that only throws the dice as RollDice does.
#include <benchmark/benchmark.h>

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
  sim::SimPlatform platform;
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

// One strategy on the simulator's table with every winner taken down, as the agreement runs play it.
void Strategy(benchmark::State& state, const char* name) {
  sim::RunOptions options;
  options.winner = sim::WinnerChoice::TakeDown;
  sim::StrategyBets(name, 10, options.bets);
  sim::StrategyRun run(options);
  for (auto _ : state) run.Roll();
  state.counters["rolls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Collects each benchmark's rolls per second for the ratio table printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("rolls/s");
      if (it != r.counters.end() && r.run_type == Run::RT_Iteration) rates[r.benchmark_name()] = it->second.value;
    }
  }
  std::map<std::string, double> rates;
};

}  // namespace

BENCHMARK(BareDice)->MinTime(1.0);
BENCHMARK_CAPTURE(Strategy, pass_odds, "pass-odds")->MinTime(2.0);
BENCHMARK_CAPTURE(Strategy, come_odds, "come-odds")->MinTime(2.0);
BENCHMARK_CAPTURE(Strategy, iron_cross, "iron-cross")->MinTime(2.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto bare = reporter.rates.find("BareDice/min_time:1.000");
  if (bare == reporter.rates.end() || bare->second <= 0) return 0;
  std::printf("\n%-28s %14s %10s  %s\n", "run", "rolls/s", "ratio", "target 1/20 of the bare loop");
  std::printf("%-28s %14.0f %10s\n", "bare dice (30 draws a roll)", bare->second, "1");
  for (const auto& [name, rate] : reporter.rates) {
    if (name == bare->first) continue;
    std::printf("%-28s %14.0f %10s  %s\n", name.c_str(), rate, ("1/" + std::to_string(int(bare->second / rate + 0.5))).c_str(),
                rate * 20 >= bare->second ? "met" : "missed");
  }
  benchmark::Shutdown();
  return 0;
}
