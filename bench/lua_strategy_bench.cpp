// Rolls per second of a strategy written in Lua (bench/pass_odds.lua) beside the built-in pass-odds it copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/best_rate.h"
#include "sim/sim.h"

namespace {

const std::string kScript = std::string(ZANDEK_SOURCE_DIR) + "/bench/pass_odds.lua";

// The same run twice over: the built-in Pass Line with full odds, and the script that plays it.
void PassOdds(benchmark::State& state, bool lua) {
  sim::RunOptions options;
  if (lua)
    options.strategyFile = kScript;
  else
    sim::StrategyBets("pass-odds", 10, options.bets);
  sim::StrategyRun run(options);
  for (auto _ : state) run.Roll();
  state.counters["rolls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Five repetitions of at least a second each.
void FiveSeconds(benchmark::internal::Benchmark* b) {
  Repeated(b, 1.0, 5);
}

}  // namespace

BENCHMARK_CAPTURE(PassOdds, builtin, false)->Apply(FiveSeconds);
BENCHMARK_CAPTURE(PassOdds, lua, true)->Apply(FiveSeconds);
BENCHMARK_CAPTURE(PassOdds, builtin_again, false)->Apply(FiveSeconds);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BestRateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double builtIn = std::max(reporter.rates["PassOdds/builtin"], reporter.rates["PassOdds/builtin_again"]);
  const double lua = reporter.rates["PassOdds/lua"];
  if (builtIn > 0 && lua > 0)
    std::printf("\nlua_pass_odds rolls/s %.0f builtin_pass_odds rolls/s %.0f ratio %.2f (target: at least 0.50) %s\n",
                lua, builtIn, lua / builtIn, lua * 2 >= builtIn ? "met" : "missed");
  benchmark::Shutdown();
  return 0;
}
