// The edge engine's speed: zandek-sim odds for every bet under default settings, and one hover help.
#include <benchmark/benchmark.h>

#include <sstream>

#include "odds/odds.h"
#include "sim/odds_command.h"

namespace {

// The whole table as `zandek-sim odds` prints it: every bet, and the line bets with 1x, 2x and 3x odds.
void BM_OddsTableDefault(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    sim::PrintOddsTable(sim::OddsOptions{}, out);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_OddsTableDefault)->Unit(benchmark::kMillisecond);

void BM_OddsTableDuringPoint(benchmark::State& state) {
  sim::OddsOptions o;
  o.duringPoint = true;
  for (auto _ : state) {
    std::ostringstream out;
    sim::PrintOddsTable(o, out);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_OddsTableDuringPoint)->Unit(benchmark::kMillisecond);

// The largest single chain: a come bet with triple odds placed as a point is set.
void BM_ComeWithTripleOdds(benchmark::State& state) {
  odds::Situation s;
  s.anyPoint = true;
  s.oddsMultiple = 3;
  for (auto _ : state) benchmark::DoNotOptimize(odds::Evaluate(s, 5, 10, true).states);
}
BENCHMARK(BM_ComeWithTripleOdds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
