// Runs on every core: shards on seeds of their own, merged exactly, the same figures whatever the timing.
#include "sim/shards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/report.h"

namespace {

// The JSON report without the one figure that depends on the machine's speed.
std::string Figures(const sim::RunReport& r) {
  std::string json = sim::ReportJson(r);
  const std::string key = "\"rollsPerSecond\":";
  const size_t at = json.find(key);
  if (at == std::string::npos) return json;
  const size_t end = json.find_first_not_of("0123456789.", at + key.size());
  return json.erase(at, end - at);
}

sim::RunOptions Options(const char* strategy, int64_t rolls) {
  sim::RunOptions o;
  o.rolls = rolls;
  o.seed = 77;
  o.keepShooters = true;
  sim::StrategyBets(strategy, 10, o.bets);
  return o;
}

TEST(Shards, SeedsAndRollsOfEachShard) {
  EXPECT_EQ(sim::ShardSeed(77, 0), 77u);
  EXPECT_NE(sim::ShardSeed(77, 1), sim::ShardSeed(77, 2));
  EXPECT_NE(sim::ShardSeed(77, 1), sim::ShardSeed(78, 1));
  const sim::RunOptions o = Options("field", 10);
  int64_t rolls = 0;
  for (int k = 0; k < 4; ++k) rolls += sim::ShardOptions(o, 4, k).rolls;
  EXPECT_EQ(rolls, 10);
  EXPECT_EQ(sim::ShardOptions(o, 4, 0).rolls, 3);
  EXPECT_EQ(sim::ShardOptions(o, 4, 3).rolls, 2);
}

// Two runs with the same jobs give the same figures, and they are those of the shards run one by one in
// this process and merged: the sums add up, the interval comes from the merged per-shooter sums.
TEST(Shards, JobsGiveTheSameFiguresAsTheShardsOneByOne) {
  for (const char* strategy : {"come-odds", "iron-cross"}) {
    SCOPED_TRACE(strategy);
    const sim::RunOptions o = Options(strategy, 30001);
    const sim::RunReport first = sim::RunShards(o, 4);
    const sim::RunReport second = sim::RunShards(o, 4);
    EXPECT_EQ(Figures(first), Figures(second));
    EXPECT_EQ(first.jobs, 4);

    std::vector<sim::RunReport> oneByOne;
    int64_t rolls = 0, decisions = 0, wagered = 0, net = 0, shooters = 0;
    size_t rows = 0;
    for (int k = 0; k < 4; ++k) {
      oneByOne.push_back(sim::RunStrategy(sim::ShardOptions(o, 4, k)));
      const sim::RunReport& s = oneByOne.back();
      rolls += s.rolls;
      decisions += s.decisions;
      wagered += s.wagered;
      net += s.net;
      shooters += s.shooters;
      rows += s.shooterRows.size();
      EXPECT_EQ(s.unattributed, 0);
    }
    EXPECT_EQ(first.rolls, rolls);
    EXPECT_EQ(first.decisions, decisions);
    EXPECT_EQ(first.wagered, wagered);
    EXPECT_EQ(first.net, net);
    EXPECT_EQ(first.shooters, shooters);
    EXPECT_EQ(first.shooterRows.size(), rows);
    EXPECT_EQ(Figures(first), Figures(sim::MergeReports(oneByOne, 1.0)));
    // Four tables of a quarter of the rolls each are another run than one table with all of them.
    EXPECT_NE(first.net, sim::RunStrategy(o).net);
  }
}

// Merging one shard gives back its own figures, interval included; one job is the run of the seed itself.
TEST(Shards, OneShardIsTheRunItself) {
  const sim::RunOptions o = Options("pass-odds", 20000);
  const sim::RunReport alone = sim::RunStrategy(o);
  EXPECT_EQ(Figures(sim::MergeReports({alone}, 1.0)), Figures(alone));
  EXPECT_EQ(Figures(sim::RunShards(o, 1)), Figures(alone));
  EXPECT_TRUE(alone.perUnit.low < alone.perUnit.value && alone.perUnit.value < alone.perUnit.high);
}

TEST(Shards, ARefusedRunIsRefusedBeforeAnyShardStarts) {
  sim::RunOptions o = Options("field", 1000);
  o.bets = {sim::ReadBet("field=2147483647", o.table)};
  EXPECT_THROW(sim::RunShards(o, 3), sim::Fault);
}

}  // namespace
