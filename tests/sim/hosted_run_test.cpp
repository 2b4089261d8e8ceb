// A strategy run on a table it does not own (the window's; here a headless table stands in for it) plays
// the dice and the bets of a run on a table of its own, and without top-ups stops where one would come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/table.h"
#include "sim/run.h"

namespace {

sim::RunOptions Options(const char* strategy, uint32_t seed, int64_t rolls) {
  sim::RunOptions o;
  o.rolls = rolls;
  o.seed = seed;
  const std::string name = strategy;
  if (name.size() > 4 && name.substr(name.size() - 4) == ".lua")
    o.strategyFile = ZANDEK_SOURCE_DIR "/sim/strategies/" + name;
  else
    EXPECT_TRUE(sim::StrategyBets(name, o.unit, o.bets)) << name;
  return o;
}

// The run played on a host table opened with the run's settings, its dialogs answered by the run.
sim::RunReport Hosted(const sim::RunOptions& o, std::string* stopped = nullptr) {
  sim::Table host(o.table, 777);  // any seed: the run seeds the host's dice
  CurrentTable().answering = Answering::ByStrategy;
  sim::StrategyRun run(o, [&host](int item) { return host.ItemEnabled(item); });
  while (run.rolls() < o.rolls && run.Stopped().empty()) run.Roll();
  if (stopped != nullptr) *stopped = run.Stopped();
  return run.Report(0);
}

TEST(HostedRun, PlaysTheDiceAndBetsOfARunOnATableOfItsOwn) {
  const struct {
    const char* strategy;
    uint32_t seed;
    sim::WinnerChoice winner;
  } cases[] = {
      {"pass-odds", 3, sim::WinnerChoice::Same},         {"come-odds", 6, sim::WinnerChoice::Same},
      {"iron-cross", 6, sim::WinnerChoice::Parlay},      {"martingale.lua", 3, sim::WinnerChoice::Same},
      {"regress_press.lua", 6, sim::WinnerChoice::Same}, {"press.lua", 3, sim::WinnerChoice::TakeDown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strategy);
    sim::RunOptions o = Options(c.strategy, c.seed, 400);
    o.winner = c.winner;
    const sim::RunReport own = sim::RunStrategy(o);
    const sim::RunReport hosted = Hosted(o);
    EXPECT_EQ(hosted.topUps, own.topUps);
    EXPECT_EQ(hosted.rolls, own.rolls);
    EXPECT_EQ(hosted.decisions, own.decisions);
    EXPECT_EQ(hosted.wagered, own.wagered);
    EXPECT_EQ(hosted.net, own.net);
    EXPECT_EQ(hosted.pointsMade, own.pointsMade);
    ASSERT_EQ(hosted.byBet.size(), own.byBet.size());
    for (size_t k = 0; k < own.byBet.size(); ++k) EXPECT_EQ(hosted.byBet[k].net, own.byBet[k].net) << k;
  }
}

TEST(HostedRun, WithoutTopUpsStopsBeforeTheRollThatWouldNeedOne) {
  sim::RunOptions o = Options("come-odds", 1, 500);
  ASSERT_GE(sim::RunStrategy(o).topUps, 1);
  o.topUps = false;
  std::string stopped;
  const sim::RunReport hosted = Hosted(o, &stopped);
  EXPECT_EQ(stopped.rfind("the cash ($", 0), 0u) << stopped;
  EXPECT_NE(stopped.find("would not cover $"), std::string::npos) << stopped;
  ASSERT_LT(hosted.rolls, 500);
  sim::RunOptions before = o;
  before.topUps = true;
  before.rolls = hosted.rolls;
  const sim::RunReport own = sim::RunStrategy(before);
  EXPECT_EQ(own.topUps, 0);
  EXPECT_EQ(hosted.wagered, own.wagered);
  EXPECT_EQ(hosted.net, own.net);
  before.rolls = hosted.rolls + 1;
  EXPECT_EQ(sim::RunStrategy(before).topUps, 1);
}

}  // namespace
