// The edge engine against figures worked out by hand from the table's rules and from casino rules.
#include <gtest/gtest.h>

#include "betting/betting.h"
#include "model/game_state.h"
#include "odds/odds.h"
#include "platform/headless/headless.h"
#include "settlement/settlement.h"

namespace {

mpq_class Q(long num, long den) {
  mpq_class q(num, den);
  q.canonicalize();
  return q;
}

odds::Situation ComeOut(uint8_t working = 0, uint8_t multiple = 2) {
  odds::Situation s;
  s.betsWorkOnComeOut = working;
  s.oddsMultiple = multiple;
  return s;
}

struct Case {
  const char* what;
  int area;
  int32_t amount;
  uint8_t working;
  int32_t stake;  // as the table cuts it
  long num, den;  // expected net per dollar per bet resolved
};

// Bets whose rule is the usual casino rule give the usual figures:
//   pass line: wins 8/36 + sum over points n/36 * n/(n+6) = 244/495, so 2*244/495 - 1 = -7/495;
//   place 6 of 12: 5 ways win 14, 6 ways lose 12: (70 - 72) / 11 / 12 = -1/66;
//   place 5 of 10 (7 to 5): (4*14 - 6*10) / 10 / 10 = -1/25; place 4 of 10 (9 to 5): (3*18 - 60) / 9 / 10 = -1/15;
//   field: 14 ways win 1, a 2 wins 2, a 12 wins 3, 20 ways lose: (14 + 2 + 3 - 20) / 36 = -1/36;
//   hard 6: 1 way wins 9, 4 easy ways and 6 sevens lose: (9 - 10) / 11 = -1/11; hard 4: (7 - 2 - 6) / 9 = -1/9;
//   seven: 6 ways win 4, 30 lose: (24 - 30) / 36 = -1/6.
// Off on the come-out or not, a place bet or a hardway is decided by the same rolls, so its figure
// does not depend on "Bets Work on Come".
const Case kCasinoRules[] = {
    {"Pass Line", 1, 10, 0, 10, -7, 495},
    {"Six, $12", 8, 12, 0, 12, -1, 66},
    {"Six, $10 buys one unit", 8, 10, 0, 6, -1, 66},
    {"Six, working", 8, 12, 1, 12, -1, 66},
    {"Five", 7, 10, 0, 10, -1, 25},
    {"Four", 6, 10, 0, 10, -1, 15},
    {"Four, $1 buys a unit of 5", 6, 1, 0, 5, -1, 15},
    {"Field", 2, 10, 0, 10, -1, 36},
    {"Hard Six", 23, 10, 0, 10, -1, 11},
    {"Hard Six, working", 23, 10, 1, 10, -1, 11},
    {"Hard Four", 22, 5, 0, 5, -1, 9},
    {"Seven", 12, 10, 0, 10, -1, 6},
    {"Any Craps", 21, 10, 0, 10, -1, 9},
    {"Come on the come-out is a pass line", 5, 10, 0, 10, -7, 495},
};

// This table's own rules:
//   Horn of 4k: a 2 or 12 pays 30k, a 3 or 11 pays 15k, on the whole bet; 30 ways lose 4k:
//     (2*30k + 4*15k - 30*4k) / 36 = 0: the horn costs nothing here (a casino's loses the other quarters).
//   An offer of 10 on the Horn buys two units: 8.
//   C and E of 2: 4 ways pay 6 (3 to 1), 2 ways pay 15 (7.5 to 1), 30 ways lose 2: (24 + 30 - 60) / 72 = -1/12;
//     of 1 the eleven's 7.5 is cut to 7: (12 + 14 - 30) / 36 = -1/9, the casino's figure.
//   Big Six with bets off on the come-out: a come-out 6 wins, a come-out 7 leaves it. From the come-out
//     (12 + 6 rolls change nothing) it wins at once 5/24 of the time, else a point n of 4, 5, 8, 9, 10
//     (n ways out of 24) comes; then 5 ways win, 6 lose and n ways bring back the come-out:
//     C = 5/24 + sum n/24 * (5 + n C) / (11 + n) gives C = 19105/31951, and 2C - 1 = 6259/31951 for the player.
//     With bets working a come-out seven sweeps it: 5 ways win, 6 lose: -1/11.
//   Don't Pass: the bar-2 standoff carries the bet to the next roll, so per bet resolved the come-out is
//     3 wins (3, 12), 8 losses (7, 11) of 35 rolls that decide or set a point, and a point n wins 6/(6+n):
//     3/35 - 8/35 + sum n/35 * (6 - n)/(6 + n) = -27/1925.
const Case kTableRules[] = {
    {"Horn of 4", 20, 4, 0, 4, 0, 1},
    {"Horn offer of 10", 20, 10, 0, 8, 0, 1},
    {"C and E of 2", 28, 2, 0, 2, -1, 12},
    {"C and E of 10", 28, 10, 0, 10, -1, 12},
    {"C and E of 1: the eleven cut to 7", 28, 1, 0, 1, -1, 9},
    {"Big Six, bets off on the come-out", 27, 10, 0, 10, 6259, 31951},
    {"Big Eight, bets off on the come-out", 26, 10, 0, 10, 6259, 31951},
    {"Big Six, bets working", 27, 10, 1, 10, -1, 11},
    {"Don't Pass", 3, 10, 0, 10, -27, 1925},
};

void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  const odds::Figure f = odds::Evaluate(ComeOut(c.working), c.area, c.amount);
  ASSERT_TRUE(f.placed);
  EXPECT_EQ(f.stake, c.stake);
  EXPECT_EQ(f.expectedNet, Q(c.num, c.den)) << odds::FractionText(f.expectedNet);
}

TEST(EdgeEngine, CasinoRuleBetsGiveTheUsualFigures) {
  for (const Case& c : kCasinoRules) Check(c);
}

TEST(EdgeEngine, TheTablesOwnRulesGiveTheirOwnFigures) {
  for (const Case& c : kTableRules) Check(c);
}

// Pass line of 10 with double odds: the odds of 20 pay true odds exactly on every point, so they add
// nothing to the net; they are put up 2/3 of the time (a point comes on 24 of 36 rolls), so the total
// staked is 10 + 20 * 2/3 and the edge on it is (7/495 * 10) / (70/3) = 1/165, 0.606 %.
TEST(EdgeEngine, PassLineWithFullOddsPerFlatAndPerTotalStaked) {
  const odds::Figure f = odds::Evaluate(ComeOut(0, 2), 1, 10, true);
  ASSERT_TRUE(f.placed);
  EXPECT_EQ(f.expectedNet, Q(-7, 495));
  EXPECT_EQ(f.expectedOdds, Q(40, 3));
  EXPECT_EQ(f.perTotalStaked, Q(-1, 165));
  EXPECT_EQ(odds::EdgePercentText(f.perTotalStaked), "0.606");
}

// Lay odds are cut to whole dollars: behind a Don't Pass of 10 with double odds, $20 laid on 5 or 9
// wins 13 (not 13.33) and on 6 or 8 wins 16 (not 16.67). The don't bet on 5 wins 6/10 of the time, on
// 6 6/11, and the points come 4/35 and 5/35 per resolved bet, so per flat dollar the cut costs
// (2 * 4/35 * 6/10 * 1/3 + 2 * 5/35 * 6/11 * 2/3) / 10 beyond the flat's -27/1925: -279/9625.
// With triple odds ($30) every lay divides evenly and the flat's figure stays.
TEST(EdgeEngine, LayOddsCutToWholeDollarsCostTheDontPlayer) {
  EXPECT_EQ(odds::Evaluate(ComeOut(0, 2), 3, 10, true).expectedNet, Q(-279, 9625));
  EXPECT_EQ(odds::Evaluate(ComeOut(0, 3), 3, 10, true).expectedNet, Q(-27, 1925));
}

// A pass line placed while a point is on wins only by that point: n ways against 6. Over the points as
// a come-out sets them (n/24 each): sum n/24 * (n - 6)/(n + 6) = -31/165.
TEST(EdgeEngine, APassLinePlacedDuringAPointIsDecidedByThatPointAlone) {
  odds::Situation s;
  s.anyPoint = true;
  EXPECT_EQ(odds::Evaluate(s, 1, 10).expectedNet, Q(-31, 165));
  s.anyPoint = false;
  s.point = 4;
  EXPECT_EQ(odds::Evaluate(s, 1, 10).expectedNet, Q(-1, 3));
}

TEST(EdgeEngine, RefusedOffersHaveNoFigure) {
  odds::Situation s = ComeOut();
  s.minimumBet = 10;
  EXPECT_FALSE(odds::Evaluate(s, 20, 10).placed);  // the horn's two units of 4 are below the minimum
  EXPECT_TRUE(odds::Evaluate(s, 20, 12).placed);
  EXPECT_FALSE(odds::Evaluate(s, 2, 5).placed);    // an offer below the minimum
  EXPECT_FALSE(odds::Evaluate(s, 42, 10).placed);  // a come number takes no bet of its own
}

// The engine plays a table of its own: the game in progress finds its record, platform and listeners as
// they were, and none of them heard the engine's rolls, its winner dialogs included.
TEST(EdgeEngine, TheGameInProgressIsLeftAsItWas) {
  HeadlessPlatform player("");
  SetCurrentPlatform(&player);
  game = GameState{};
  game.cash = 777;
  game.point = 6;
  game.passLineBet = 10;
  game.areaName = "Field";
  game.menuText = {"&Game"};
  int decisionsHeard = 0, rollsHeard = 0, eventsHeard = 0, notesHeard = 0;
  TableListeners& l = CurrentTable().listeners;
  l.betDecided.push_back({&player, [&](const BetDecision&) { ++decisionsHeard; }});
  l.rollSettled.push_back({&player, [&] { ++rollsHeard; }});
  l.tableEvent.push_back({&player, [&](TableEvent, int32_t, int32_t) { ++eventsHeard; }});
  l.betNoted.push_back({&player, [&](const std::string&) { ++notesHeard; }});
  odds::Evaluate(ComeOut(), 1, 10, true);
  odds::Evaluate(ComeOut(), 27, 10);
  odds::Evaluate(ComeOut(), 8, 10);  // the engine's Six is cut to $6 as the table's is
  EXPECT_EQ(&CurrentPlatform(), &player);
  EXPECT_EQ(game.cash, 777);
  EXPECT_EQ(game.point, 6);
  EXPECT_EQ(game.passLineBet, 10);
  EXPECT_EQ(game.areaName, "Field");
  EXPECT_EQ(game.menuText.size(), 1u);
  EXPECT_TRUE(player.dialogTitlesShown.empty());
  // the engine's own rolls reach no listener of the game's, and the listeners stay installed
  EXPECT_EQ(decisionsHeard, 0);
  EXPECT_EQ(rollsHeard, 0);
  EXPECT_EQ(eventsHeard, 0);
  EXPECT_EQ(notesHeard, 0);
  EXPECT_EQ(l.betNoted.size(), 1u);
  EXPECT_EQ(l.betDecided.size(), 1u);
  EXPECT_EQ(l.rollSettled.size(), 1u);
  EXPECT_EQ(l.tableEvent.size(), 1u);
  CurrentTable().StopListening(&player);
  SetCurrentPlatform(nullptr);
}

TEST(EdgeEngine, FractionAndPercentTexts) {
  EXPECT_EQ(odds::FractionText(Q(0, 5)), "0/1");
  EXPECT_EQ(odds::FractionText(Q(-14, 990)), "-7/495");
  EXPECT_EQ(odds::EdgePercentText(Q(-7, 495)), "1.414");
  EXPECT_EQ(odds::EdgePercentText(Q(6259, 31951)), "-19.589");
  EXPECT_EQ(odds::EdgePercentText(Q(-1, 200000)), "0.001");  // 0.0005 rounds away from zero
  EXPECT_EQ(odds::EdgePercentText(Q(1, 300000)), "0.000");   // no "-0.000"
  EXPECT_EQ(odds::EdgePercentText(0), "0.000");
}

}  // namespace
