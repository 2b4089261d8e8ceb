// Rolls per second of zandek-sim's strategy runs beside a bare loop that only throws the dice as RollDice does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/best_rate.h"
#include "model/game_state.h"
#include "sim/sim.h"

namespace {

// Fifteen frames of two draws, die 1 first, as the roll animation throws them, with the generator's own
// step and rejection written out here (no virtual call, nothing else: no drawing, no tone, no settlement).
// The last frame is the roll. This is the yardstick the strategy runs are measured against.
void BareDice(benchmark::State& state) {
  uint32_t seed = 1;
  auto below6 = [&seed]() {
    for (;;) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t m = 6u * (seed >> 16);
      if ((m & 0xFFFFu) >= (65536u - 6u) % 6u) return int(m >> 16);
    }
  };
  int64_t totals = 0;
  for (auto _ : state) {
    int die1 = 0, die2 = 0;
    for (int frame = 1; frame <= 15; ++frame) {
      die1 = below6();
      die2 = below6();
    }
    totals += die1 + die2 + 2;
  }
  benchmark::DoNotOptimize(totals);
  state.counters["rolls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One strategy on the simulator's table, every winner dialog answered the same way.
void Strategy(benchmark::State& state, const char* name, WinnerChoice choice) {
  sim::RunOptions options;
  options.winner = choice;
  sim::StrategyBets(name, 10, options.bets);
  sim::StrategyRun run(options);
  for (auto _ : state) run.Roll();
  state.counters["rolls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr int kRepetitions = 5;

}  // namespace

BENCHMARK(BareDice)->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 0.5, kRepetitions); });
BENCHMARK_CAPTURE(Strategy, pass_odds_same, "pass-odds", WinnerChoice::Same)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0, kRepetitions); });
BENCHMARK_CAPTURE(Strategy, come_odds_same, "come-odds", WinnerChoice::Same)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0, kRepetitions); });
BENCHMARK_CAPTURE(Strategy, iron_cross_same, "iron-cross", WinnerChoice::Same)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0, kRepetitions); });
BENCHMARK_CAPTURE(Strategy, pass_odds_takedown, "pass-odds", WinnerChoice::TakeDown)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0, kRepetitions); });
BENCHMARK_CAPTURE(Strategy, come_odds_takedown, "come-odds", WinnerChoice::TakeDown)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0, kRepetitions); });
BENCHMARK_CAPTURE(Strategy, iron_cross_takedown, "iron-cross", WinnerChoice::TakeDown)
    ->Apply([](benchmark::internal::Benchmark* b) { Repeated(b, 1.0, kRepetitions); });
BENCHMARK(BareDice)->Name("BareDiceAgain")->Apply([](benchmark::internal::Benchmark* b) {
  Repeated(b, 0.5, kRepetitions);
});

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BestRateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The bare loop runs first and last; the faster of the two is the yardstick.
  double bare = 0;
  for (const char* name : {"BareDice", "BareDiceAgain"}) {
    const auto it = reporter.rates.find(name);
    if (it != reporter.rates.end() && it->second > bare) bare = it->second;
  }
  if (bare <= 0) return 0;
  std::printf("\n%-34s %14s %8s  %s\n", "best of 5", "rolls/s", "ratio", "target (of the bare loop)");
  for (const std::string& name : reporter.order) {
    const double rate = reporter.rates[name];
    if (name.rfind("BareDice", 0) == 0) {
      std::printf("%-34s %14.0f\n", (name + " (30 draws a roll)").c_str(), rate);
      continue;
    }
    // pass-odds at least 1/8 of the bare loop, iron-cross at least 1/12; the others are shown beside them.
    const int target = name.find("pass_odds") != std::string::npos    ? 8
                       : name.find("iron_cross") != std::string::npos ? 12
                                                                      : 0;
    std::printf("%-34s %14.0f %8s  %s\n", name.c_str(), rate, ("1/" + std::to_string(int(bare / rate + 0.5))).c_str(),
                target == 0             ? "-"
                : rate * target >= bare ? ("1/" + std::to_string(target) + " met").c_str()
                                        : ("1/" + std::to_string(target) + " missed").c_str());
  }
  benchmark::Shutdown();
  return 0;
}
