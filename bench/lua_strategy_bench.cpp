// Rolls per second of a strategy written in Lua (bench/pass_odds.lua) beside the built-in pass-odds it copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

// The best rolls per second of each benchmark's repetitions (other work only ever slows one down).
class BestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("rolls/s");
      if (it == r.counters.end() || r.run_type != Run::RT_Aggregate || r.aggregate_name != "best") continue;
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      rates[name] = it->second.value;
    }
  }
  std::map<std::string, double> rates;
};

double Best(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

void Repeated(benchmark::internal::Benchmark* b) {
  b->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("best", Best);
}

}  // namespace

BENCHMARK_CAPTURE(PassOdds, builtin, false)->Apply(Repeated);
BENCHMARK_CAPTURE(PassOdds, lua, true)->Apply(Repeated);
BENCHMARK_CAPTURE(PassOdds, builtin_again, false)->Apply(Repeated);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double builtIn = std::max(reporter.rates["PassOdds/builtin"], reporter.rates["PassOdds/builtin_again"]);
  const double lua = reporter.rates["PassOdds/lua"];
  if (builtIn > 0 && lua > 0)
    std::printf("\nlua_pass_odds rolls/s %.0f builtin_pass_odds rolls/s %.0f ratio %.2f (target: at least 0.50) %s\n",
                lua, builtIn, lua / builtIn, lua * 2 >= builtIn ? "met" : "missed");
  benchmark::Shutdown();
  return 0;
}
