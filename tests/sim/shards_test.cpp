// Runs on every core: shards on seeds of their own, merged exactly, the same figures whatever the timing.
#include "sim/shards.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/game_state.h"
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

TEST(Shards, SeedsOfEachShard) {
  EXPECT_EQ(sim::ShardSeed(77, 0), 77u);
  EXPECT_NE(sim::ShardSeed(77, 1), sim::ShardSeed(77, 2));
  EXPECT_NE(sim::ShardSeed(77, 1), sim::ShardSeed(78, 1));
  const sim::RunOptions o = Options("field", 1000000);
  EXPECT_EQ(sim::ShardOptions(o, 4, 0).seed, 77u);
  EXPECT_EQ(sim::ShardOptions(o, 4, 5).seed, sim::ShardSeed(77, 5));
}

// Every roll in exactly one shard, and the shards never grow towards the end, so that the jobs end
// together.
TEST(Shards, RollsOfEachShard) {
  struct Case {
    int64_t rolls;
    int jobs;
    std::vector<int64_t> first;  // the first shards' rolls
    size_t count;
  };
  const Case cases[] = {
      {1000000, 1, {1000000}, 1},        // one job: the run itself
      {10, 4, {10}, 1},                  // too short for a shard of 1,000: the run itself
      {1000, 1000, {1000}, 1},           // never shards of one roll
      {3999, 4, {1333, 1333, 1333}, 3},  // too short for 25,000 a shard: equal shards of 1,000 at least
      {1, 8, {1}, 1},                    // one roll
      {130000, 2, {32500, 25000, 25000, 25000, 22500}, 5},  // half a job's share, but 25,000 at least
      {99999, 2, {25000, 25000, 25000, 24999}, 4},          // equal shards, two a job
      {49999, 2, {25000, 24999}, 2},                        // one a job
      {30000000, 15, {1000000, 966666}, 0},                 // half a job's share of what is left
      {1000000000000, 4096, {122070312, 122055411}, 0},     // the largest run on the most jobs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rolls) + " rolls, " + std::to_string(c.jobs) + " jobs");
    const std::vector<int64_t> shards = sim::ShardRolls(c.rolls, c.jobs);
    ASSERT_GE(shards.size(), c.first.size());
    EXPECT_EQ(std::vector<int64_t>(shards.begin(), shards.begin() + ptrdiff_t(c.first.size())), c.first);
    if (c.count > 0) {
      EXPECT_EQ(shards.size(), c.count);
    }
    // As many shards as jobs, unless that would make shards shorter than 1,000 rolls.
    EXPECT_GE(shards.size(), size_t(std::min<int64_t>(std::max<int64_t>(1, c.rolls / 1000), c.jobs)));
    if (shards.size() > 1) {
      EXPECT_GE(shards.back(), 1000);
    }
    int64_t sum = 0;
    for (size_t k = 0; k < shards.size(); ++k) {
      sum += shards[k];
      EXPECT_GE(shards[k], 1);
      if (k > 0) {
        EXPECT_LE(shards[k], shards[k - 1]) << k;
      }
      if (shards.size() > size_t(c.jobs) && k + 1 < shards.size()) {
        EXPECT_GE(shards[k], 25000) << k;
      }
    }
    EXPECT_EQ(sum, c.rolls);
    sim::RunOptions o = Options("field", c.rolls);
    EXPECT_EQ(sim::ShardOptions(o, c.jobs, int(shards.size()) - 1).rolls, shards.back());
  }
  // A large run: a few shards a job.
  EXPECT_LE(sim::ShardRolls(30000000, 15).size(), size_t(15 * 10));
}

// Two runs with the same jobs give the same figures, and they are those of the shards run one by one in
// this process and merged: the sums add up, the interval comes from the merged per-shooter sums. The run
// has more shards than jobs, so a job plays a shard after another.
TEST(Shards, JobsGiveTheSameFiguresAsTheShardsOneByOne) {
  for (const char* strategy : {"come-odds", "iron-cross"}) {
    SCOPED_TRACE(strategy);
    const sim::RunOptions o = Options(strategy, 130000);
    const size_t count = sim::ShardRolls(o.rolls, 2).size();
    ASSERT_EQ(count, 5u);
    const sim::RunReport first = sim::RunShards(o, 2);
    const sim::RunReport second = sim::RunShards(o, 2);
    EXPECT_EQ(Figures(first), Figures(second));
    EXPECT_EQ(first.jobs, 2);

    std::vector<sim::RunReport> oneByOne;
    int64_t rolls = 0, decisions = 0, wagered = 0, net = 0, shooters = 0, drawdown = 0;
    size_t rows = 0;
    for (size_t k = 0; k < count; ++k) {
      oneByOne.push_back(sim::RunStrategy(sim::ShardOptions(o, 2, int(k))));
      const sim::RunReport& s = oneByOne.back();
      rolls += s.rolls;
      decisions += s.decisions;
      wagered += s.wagered;
      net += s.net;
      shooters += s.shooters;
      drawdown = std::max(drawdown, s.maxDrawdown);
      rows += s.shooterRows.size();
      EXPECT_EQ(s.unattributed, 0);
    }
    EXPECT_EQ(first.rolls, rolls);
    EXPECT_EQ(first.decisions, decisions);
    EXPECT_EQ(first.wagered, wagered);
    EXPECT_EQ(first.net, net);
    EXPECT_EQ(first.shooters, shooters);
    EXPECT_EQ(first.maxDrawdown, drawdown);
    ASSERT_EQ(first.shooterRows.size(), rows);
    // The shooters' rows one shard after the other, in shard order.
    size_t at = 0;
    for (const sim::RunReport& s : oneByOne)
      for (const sim::ShooterRow& row : s.shooterRows) {
        EXPECT_EQ(first.shooterRows[at].rolls, row.rolls) << at;
        EXPECT_EQ(first.shooterRows[at].net, row.net) << at;
        ++at;
      }
    EXPECT_EQ(Figures(first), Figures(sim::MergeReports(oneByOne, 2, 1.0)));
    // Tables of a part of the rolls each are another run than one table with all of them.
    EXPECT_NE(first.net, sim::RunStrategy(o).net);
  }
}

// The shards play on threads of this process, each on a table of its own: the caller's table is as it
// was, and the figures are those of the shards one by one (above).
TEST(Shards, PlayOnThreadsOfThisProcessAndLeaveTheCallersTableAlone) {
  game.cash = 4242;
  game.point = 6;
  size_t mostThreads = 0;
  const sim::RunOptions o = Options("pass-odds", 400000);
  const sim::RunReport r = sim::RunShards(o, 4, [&mostThreads](int64_t, double) {
    size_t threads = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
    mostThreads = std::max(mostThreads, threads);
  });
  EXPECT_EQ(r.rolls, 400000);
  EXPECT_GE(mostThreads, 5u) << "four jobs beside the caller";
  EXPECT_EQ(game.cash, 4242);
  EXPECT_EQ(game.point, 6);
}

// A fault in a shard stops the run with that shard's message: that of the lowest shard that faults, the
// one a run of the shards one by one meets first, even when a later shard faults much sooner.
TEST(Shards, AFaultIsThatOfTheLowestShardThatFaults) {
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / ("zandek-shards-" + std::to_string(::getpid()) + ".lua");
  {
    std::ofstream out(script);
    // A quarter of the tables (by their seeds) fault at a roll of their own.
    out << "local at = math.random(4) == 1 and math.random(100, 20000) or -1\n"
           "function roll(t)\n"
           "  if t.point == 0 and t.passLineBet == 0 then bet('passLine', 10) end\n"
           "  if t.rolls == at then error('stopped after ' .. t.rolls .. ' rolls with ' .. t.cash) end\n"
           "end\n";
  }
  sim::RunOptions o = Options("field", 400000);
  o.seed = 22;
  o.bets.clear();
  o.strategyFile = script.string();
  const int jobs = 4;
  std::vector<std::string> faults;  // of each shard played alone, "" for none
  for (int k = 0; k < 12; ++k) {
    faults.emplace_back();
    try {
      sim::RunStrategy(sim::ShardOptions(o, jobs, k));
    } catch (const sim::Fault& f) {
      faults.back() = f.what;
    }
  }
  const auto lowest =
      size_t(std::find_if(faults.begin(), faults.end(), [](auto& f) { return !f.empty(); }) - faults.begin());
  ASSERT_LT(lowest, faults.size()) << "no shard faults";
  // The shards of the first round start together; one of those after the lowest faults within a tenth
  // of the rolls the lowest plays before its fault.
  auto faultRoll = [&](size_t k) { return std::stoll(faults[k].substr(faults[k].find("after ") + 6)); };
  bool sooner = false;
  for (size_t k = lowest + 1; k < size_t(jobs); ++k)
    sooner = sooner || (!faults[k].empty() && faultRoll(k) * 10 < faultRoll(lowest));
  ASSERT_TRUE(sooner) << "the case does not tell the lowest fault from the first one";
  for (int run = 0; run < 2; ++run) {
    try {
      sim::RunShards(o, jobs);
      ADD_FAILURE() << "the run did not fail";
    } catch (const sim::Fault& f) {
      EXPECT_EQ(f.what, faults[lowest]);
    }
  }
  std::filesystem::remove(script);
}

// Merging one shard gives back its own figures, interval included; one job is the run of the seed itself.
TEST(Shards, OneShardIsTheRunItself) {
  const sim::RunOptions o = Options("pass-odds", 20000);
  const sim::RunReport alone = sim::RunStrategy(o);
  EXPECT_EQ(Figures(sim::MergeReports({alone}, 1, 1.0)), Figures(alone));
  EXPECT_EQ(Figures(sim::RunShards(o, 1)), Figures(alone));
  EXPECT_TRUE(alone.perUnit.low < alone.perUnit.value && alone.perUnit.value < alone.perUnit.high);
}

TEST(Shards, ARefusedRunIsRefusedBeforeAnyShardStarts) {
  sim::RunOptions o = Options("field", 1000);
  o.bets = {sim::ReadBet("field=2147483647", o.table)};
  EXPECT_THROW(sim::RunShards(o, 3), sim::Fault);
}

}  // namespace
