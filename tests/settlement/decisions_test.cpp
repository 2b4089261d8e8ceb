// The settlement hooks: every bet a roll decides is told once, with its slot, stake and net, and the roll's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "settlement/settlement.h"
#include "tests/settlement/settle_fixture.h"

namespace {

using G = GameState;

// Namespace-scope, because the hooks below are plain functions with no fixture to write into. It
// outlives each test, so SetUp empties it, and so do the tests that roll more than once.
std::vector<BetDecision> told;
int rollsSettled = 0;

void Record(const BetDecision& d) {
  told.push_back(d);
}
void CountRoll() {
  ++rollsSettled;
}

// "Name slot stake net" for each decision, blank-separated, "(returned)" after a returned one.
std::string Told() {
  std::string s;
  for (const BetDecision& d : told) {
    if (!s.empty()) s += " | ";
    // The slot name is looked up through d.slot rather than taken from the bet's name, so a
    // decision filed under the wrong slot changes the text even when its name is right.
    s += std::string(d.name) + " " + betSlots[d.slot].name + " " + std::to_string(d.stake) + " " +
         std::to_string(d.net) + (d.returned ? " (returned)" : "");
  }
  return s;
}

// Cash plus every stake on the table. Money that only moves between the two leaves the sum alone:
// a returned stake counts 0, and a parlayed win counts in full though it stays in the slot.
int64_t Wealth() {
  int64_t sum = game.cash;
  for (const BetSlot& s : betSlots) sum += game.*s.slot;
  return sum;
}

class Decisions : public SettleTest {
 protected:
  void SetUp() override {
    SettleTest::SetUp();
    told.clear();
    rollsSettled = 0;
    // `this` is the key under which both hooks are registered; TearDown hands the same key to
    // StopListening to take them off again.
    CurrentTable().listeners.betDecided.push_back({this, Record});
    CurrentTable().listeners.rollSettled.push_back({this, CountRoll});
  }
  void TearDown() override {
    CurrentTable().StopListening(this);
    SettleTest::TearDown();
  }
};

// The index found from a slot's reference must be its place in betSlots, since Told() and the
// range check below read d.slot as that index.
TEST_F(Decisions, SlotIndexFollowsTheRecordsOrder) {
  for (int i = 0; i < 50; ++i) EXPECT_EQ(BetSlotIndex(game.*betSlots[i].slot), i) << betSlots[i].name;
}

// One roll and the exact text it must tell. Point 0 is the come-out; `choice` is the answer queued
// for a winner dialog, and `working` goes into betsWorkOnComeOut.
struct DecisionCase {
  const char* rule;
  int point;
  Bets bets;
  int face1, face2;
  const char* told;
  Choice choice = Choice::Keep;
  uint8_t working = 0;
};

TEST_F(Decisions, EachSettlerTellsWhatItDecides) {
  // The texts fix the order of settling too, not the order of `bets`: in the seven-out the pass
  // line is put down first and told last. Nets are winnings without the stake: 20 of odds on a 6
  // pays 6 to 5, so 24; 10 placed on the 5 pays 7 to 5, so 14.
  const std::vector<DecisionCase> cases = {
      {"a made point: the line by dialog, its odds paid straight",
       6,
       {{&G::passLineBet, 10}, {&G::passLineOddsBet, 20}},
       3,
       3,
       "Pass Line passLineBet 10 10 | Passline Odds passLineOddsBet 20 24"},
      {"a seven-out sweeps line, odds, place, come and hardway bets",
       5,
       {{&G::passLineBet, 10},
        {&G::passLineOddsBet, 20},
        {&G::placeBet6, 12},
        {&G::comeBet8, 5},
        {&G::comeOdds8, 10},
        {&G::hardTenBet, 2},
        {&G::bigSixBet, 3}},
       3,
       4,
       "Passline Odds passLineOddsBet 20 -20 | Six placeBet6 12 -12 | Come comeBet8 5 -5 | Come Odds comeOdds8 10 -10 "
       "| Hard Ten hardTenBet 2 -2 | Big Six bigSixBet 3 -3 | Pass Line passLineBet 10 -10"},
      {"come-out craps loses the line and wins the don't pass",
       0,
       {{&G::passLineBet, 10}, {&G::dontPassBet, 10}, {&G::fieldBet, 5}},
       1,
       2,
       "Pass Line passLineBet 10 -10 | Field fieldBet 5 5 | Don't Pass dontPassBet 10 10"},
      {"the bar 2 and travelling bets decide nothing", 0, {{&G::dontPassBet, 10}}, 1, 1, ""},
      {"a come bet travels, a don't come bet travels", 4, {{&G::comeBet, 5}, {&G::dontComeBet, 5}}, 4, 5, ""},
      {"the number rolled pays the come bet and its odds, and loses the don't come and its lay",
       4,
       {{&G::comeBet9, 5}, {&G::comeOdds9, 10}, {&G::dontComeBet9, 6}, {&G::dontComeOdds9, 9}},
       4,
       5,
       "Come comeBet9 5 5 | Come Odds comeOdds9 10 15 | Don't Come dontComeBet9 6 -6 | Don't Odds dontComeOdds9 9 -9"},
      {"a seven pays the don't bets and their lay; lay odds behind no bet are lost",
       6,
       {{&G::dontComeBet4, 10}, {&G::dontComeOdds4, 20}, {&G::dontComeOdds10, 4}},
       3,
       4,
       "Don't Odds dontComeOdds4 20 10 | Don't Come dontComeBet4 10 10 | Don't Odds dontComeOdds10 4 -4"},
      {"odds left behind a lost pass line come back",
       0,
       {{&G::passLineBet, 10}, {&G::passLineOddsBet, 20}},
       6,
       6,
       "Pass Line passLineBet 10 -10 | Passline Odds passLineOddsBet 20 0 (returned)"},
      {"a place win tells its winnings whatever rides",
       4,
       {{&G::placeBet5, 10}},
       2,
       3,
       "Five placeBet5 10 14",
       Choice::Parlay},
      {"one-roll bets win or lose on the very roll; the hardway easy is lost",
       4,
       {{&G::sevenBet, 1}, {&G::elevenBet, 2}, {&G::hornBet, 4}, {&G::cAndEBet, 2}, {&G::hardSixBet, 3}},
       2,
       4,
       "Seven sevenBet 1 -1 | Eleven elevenBet 2 -2 | Horn hornBet 4 -4 | C and E cAndEBet 2 -2 | "
       "Hard Six hardSixBet 3 -3"},
      {"bets off on the come-out: the place bet neither wins nor loses", 0, {{&G::placeBet6, 6}}, 3, 3, ""},
      {"bets working on the come-out: the seven sweeps them",
       0,
       {{&G::placeBet6, 6}},
       3,
       4,
       "Six placeBet6 6 -6",
       Choice::Keep,
       1},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.rule);
    // The cases share one table, and a bet that travelled in one would still be on its number in
    // the next.
    ClearAllBetSlots();
    game.cash = 1000;
    game.point = int8_t(c.point);
    game.betsWorkOnComeOut = c.working;
    answers.clear();
    answers.push_back({c.choice, false});
    PutBets(c.bets);
    told.clear();
    rollsSettled = 0;
    Roll(c.face1, c.face2);
    EXPECT_EQ(Told(), c.told);
    EXPECT_EQ(rollsSettled, 1);
  }
}

// Any mix of bets, any dice, any winner choice: the nets told add up to the change of cash plus table,
// so no decision is missed or told twice.
TEST_F(Decisions, NetsToldAccountForEveryDollar) {
  // A fixed seed makes a failing roll number repeatable. The draw uses the high bits, as the low
  // bits of such a generator repeat after short cycles.
  uint32_t state = 12345;
  auto next = [&](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int roll = 0; roll < 3000; ++roll) {
    SCOPED_TRACE(roll);
    // Bets left by up to six earlier rolls stay in play, so travelled and leftover bets mix with
    // new ones.
    if (roll % 7 == 0) ClearAllBetSlots();
    for (int k = 0; k < 4; ++k) {
      const BetSlot& s = betSlots[next(50)];
      if (game.*s.slot == 0) game.*s.slot = int32_t(1 + next(30));
    }
    game.cash = 100000;
    game.betsWorkOnComeOut = uint8_t(next(2));
    answers.clear();
    for (int k = 0; k < 8; ++k) answers.push_back({Choice(next(4)), false});
    told.clear();
    // Taken after the cash refill and the new bets, so the difference measures the roll alone.
    const int64_t before = Wealth();
    Roll(int(1 + next(6)), int(1 + next(6)));
    int64_t nets = 0;
    for (const BetDecision& d : told) {
      nets += d.net;
      EXPECT_EQ(d.total, game.diceTotal);
      EXPECT_GT(d.stake, 0);
      EXPECT_TRUE(d.slot >= 0 && d.slot < 50);
    }
    ASSERT_EQ(Wealth() - before, nets) << Told();
  }
  EXPECT_EQ(rollsSettled, 3000);
}

// A field bet on a 2 would win here, so the empty text shows that the switch suppresses the
// decision while the end of the roll is still told.
TEST_F(Decisions, RollSettledIsCalledWithAllBetsOffToo) {
  game.allBetsOff = 1;
  PutBets({{&G::fieldBet, 5}});
  Roll(1, 1);
  EXPECT_EQ(rollsSettled, 1);
  EXPECT_EQ(Told(), "");
}

}  // namespace
