// Line bets and their odds: the pass line, the four boxes, bets on numbers, travelling bets, odds payouts.
#include <gtest/gtest.h>

#include <limits>

#include "display/display.h"
#include "model/money.h"
#include "settlement/settlement.h"
#include "shell/shell.h"
#include "tests/settlement/settle_fixture.h"

namespace {

using G = GameState;

// Checks line bets by setting a point and some bets, throwing two chosen faces and comparing what
// the roll leaves behind. The first five tests go through RunRollCases: a row holds the point (0
// for a come-out), the bets, the two faces, the expected change in cash, the slots still filled
// and the winner dialogs, then where needed the player's answers and a 1 for bets that work on the
// come-out. A stake that stays on the table is not part of the change in cash, while a returned
// stake is. The later tests call payout functions or single settlers directly, or look at the menu
// and the drawn chips.
class LineBets : public SettleTest {};

// A win with no answer given keeps the bet up, so 10 on the line adds just the 10 won and the slot
// still reads 10. The odds come down with the decision: on a made 6 the cash grows by 10 for the
// line, 12 for the odds and 10 for their returned stake. The answer to the dialog governs the line
// alone. With a parlay on a made 4 the line's 10 rides to make 20, while the odds of 20 still
// bring 40 and their stake to the cash.
TEST_F(LineBets, PassLineAndItsOdds) {
  RunRollCases({
      {"a come-out 11 wins the pass line at even money",
       0,
       {{&G::passLineBet, 10}},
       5,
       6,
       10,
       "passLineBet=10",
       {W("Pass Line", 11, 10, 10)}},
      {"a come-out 7 wins the pass line",
       0,
       {{&G::passLineBet, 10}},
       3,
       4,
       10,
       "passLineBet=10",
       {W("Pass Line", 7, 10, 10)}},
      {"a come-out 12 loses the pass line", 0, {{&G::passLineBet, 10}}, 6, 6, 0, "", {}},
      {"a come-out 2 loses the pass line", 0, {{&G::passLineBet, 10}}, 1, 1, 0, "", {}},
      {"a come-out 3 loses the pass line", 0, {{&G::passLineBet, 10}}, 1, 2, 0, "", {}},
      {"a come-out 4 leaves the pass line and becomes the point",
       0,
       {{&G::passLineBet, 10}},
       1,
       3,
       0,
       "passLineBet=10",
       {}},
      {"a made 6 pays the line by dialog and the odds 6 to 5 with their stake",
       6,
       {{&G::passLineBet, 10}, {&G::passLineOddsBet, 10}},
       3,
       3,
       10 + 12 + 10,
       "passLineBet=10",
       {W("Pass Line", 6, 10, 10)}},
      {"a made 4 pays the odds 2 to 1 whatever the line's choice",
       4,
       {{&G::passLineBet, 10}, {&G::passLineOddsBet, 20}},
       1,
       3,
       40 + 20,
       "passLineBet=20",
       {W("Pass Line", 4, 10, 10)},
       {Choice::Parlay}},
      {"any other total during the point leaves line and odds",
       6,
       {{&G::passLineBet, 10}, {&G::passLineOddsBet, 10}},
       4,
       4,
       0,
       "passLineBet=10 passLineOddsBet=10",
       {}},
      {"a seven-out loses line and odds", 6, {{&G::passLineBet, 10}, {&G::passLineOddsBet, 10}}, 3, 4, 0, "", {}},
  });
}

// Both boxes share the don't slots on the numbers, so a don't pass of 10 on a come-out 9 ends up
// in dontComeBet9 and is settled from there like a don't come. Taking a win down returns the stake
// as well, hence 20 in cash for a don't come of 10 on a 3, although the dialog names a win of 10.
TEST_F(LineBets, DontPassAndDontComeBoxes) {
  RunRollCases({
      {"the barred 2 leaves the don't pass", 0, {{&G::dontPassBet, 10}}, 1, 1, 0, "dontPassBet=10", {}},
      {"a 12 wins the don't pass",
       0,
       {{&G::dontPassBet, 10}},
       6,
       6,
       10,
       "dontPassBet=10",
       {W("Don't Pass", 12, 10, 10)}},
      {"a 3 wins the don't pass", 0, {{&G::dontPassBet, 10}}, 1, 2, 10, "dontPassBet=10", {W("Don't Pass", 3, 10, 10)}},
      {"a 7 loses the don't pass", 0, {{&G::dontPassBet, 10}}, 3, 4, 0, "", {}},
      {"an 11 loses the don't pass", 0, {{&G::dontPassBet, 10}}, 5, 6, 0, "", {}},
      {"a 9 moves the don't pass behind the 9", 0, {{&G::dontPassBet, 10}}, 4, 5, 0, "dontComeBet9=10", {}},
      {"the barred 2 leaves the don't come", 5, {{&G::dontComeBet, 10}}, 1, 1, 0, "dontComeBet=10", {}},
      {"a 12 wins the don't come",
       5,
       {{&G::dontComeBet, 10}},
       6,
       6,
       10,
       "dontComeBet=10",
       {W("Don't Come", 12, 10, 10)}},
      {"a 3 wins the don't come, taken down",
       5,
       {{&G::dontComeBet, 10}},
       2,
       1,
       20,
       "",
       {W("Don't Come", 3, 10, 10)},
       {Choice::TakeAll}},
      {"an 11 loses the don't come", 5, {{&G::dontComeBet, 10}}, 5, 6, 0, "", {}},
      {"an 8 moves the don't come behind the 8", 5, {{&G::dontComeBet, 10}}, 4, 4, 0, "dontComeBet8=10", {}},
  });
}

// A don't bet on a number is decided without a dialog and comes down when paid, so its cash
// includes the stake: 10 on the 9 returns 20, and lay odds of 15 return 15 plus the 10 won. In the
// row with several bets, 10 on the 4 gives 20, 12 on the 6 gives 24 and its lay odds of 6 give 6 +
// 5, together 55. On a come-out neither their number nor a seven touches these bets unless the
// last field is 1.
TEST_F(LineBets, DontBetsOnNumbersAndTheirLayOdds) {
  RunRollCases({
      {"a seven pays the don't on 9 and its lay odds 2 to 3",
       9,
       {{&G::dontComeBet9, 10}, {&G::dontComeOdds9, 15}},
       3,
       4,
       20 + 15 + 10,
       "",
       {}},
      {"a 9 takes the don't on 9 and its lay odds",
       9,
       {{&G::dontComeBet9, 10}, {&G::dontComeOdds9, 15}},
       4,
       5,
       0,
       "",
       {}},
      {"a seven pays the don't on 10 and its lay odds 1 to 2",
       6,
       {{&G::dontComeBet10, 10}, {&G::dontComeOdds10, 20}},
       1,
       6,
       20 + 20 + 10,
       "",
       {}},
      {"a seven pays every don't bet on a number",
       6,
       {{&G::dontComeBet4, 10}, {&G::dontComeBet6, 12}, {&G::dontComeOdds6, 6}},
       2,
       5,
       20 + 24 + 6 + 5,
       "",
       {}},
      {"another number leaves the don't bets",
       6,
       {{&G::dontComeBet4, 10}, {&G::dontComeOdds4, 10}},
       2,
       3,
       0,
       "dontComeBet4=10 dontComeOdds4=10",
       {}},
      {"bets off on the come-out: a seven leaves the don't bets",
       0,
       {{&G::dontComeBet4, 10}, {&G::dontComeOdds4, 10}},
       3,
       4,
       0,
       "dontComeBet4=10 dontComeOdds4=10",
       {}},
      {"bets off on the come-out: their number leaves them too",
       0,
       {{&G::dontComeBet4, 10}},
       1,
       3,
       0,
       "dontComeBet4=10",
       {}},
      {"bets working on the come-out: their number takes them", 0, {{&G::dontComeBet4, 10}}, 1, 3, 0, "", {}, {}, 1},
      {"bets working on the come-out: a seven pays them", 0, {{&G::dontComeBet5, 10}}, 3, 4, 20, "", {}, {}, 1},
  });
}

// Bets on numbers must be settled before the come box moves. With 5 in the box, 10 on the 5 and 10
// as odds, a roll of 5 pays 20 for the old bet and 25 for its odds, and then the 5 from the box
// takes the empty slot. Moved first, it would join the old bet and be paid on the very roll that
// placed it.
TEST_F(LineBets, ComeBoxAndComeBetsOnNumbers) {
  RunRollCases({
      {"a 7 wins the come box, which the sweep leaves",
       6,
       {{&G::comeBet, 10}},
       3,
       4,
       10,
       "comeBet=10",
       {W("Come", 7, 10, 10)}},
      {"an 11 wins the come box", 6, {{&G::comeBet, 10}}, 6, 5, 10, "comeBet=10", {W("Come", 11, 10, 10)}},
      {"a 12 loses the come box", 6, {{&G::comeBet, 10}}, 6, 6, 0, "", {}},
      {"a 3 loses the come box", 6, {{&G::comeBet, 10}}, 1, 2, 0, "", {}},
      {"a 9 moves the come bet to the 9", 6, {{&G::comeBet, 10}}, 4, 5, 0, "comeBet9=10", {}},
      {"a 4 pays the come on 4 and its odds 2 to 1",
       6,
       {{&G::comeBet4, 5}, {&G::comeOdds4, 10}},
       2,
       2,
       10 + 10 + 20,
       "",
       {}},
      {"a 5 pays the come on 5 and its odds, then the new come bet moves on with no odds",
       6,
       {{&G::comeBet, 5}, {&G::comeBet5, 10}, {&G::comeOdds5, 10}},
       2,
       3,
       20 + 10 + 15,
       "comeBet5=5",
       {}},
      {"odds of 5 on the 8 win 6", 6, {{&G::comeBet8, 5}, {&G::comeOdds8, 5}}, 2, 6, 10 + 5 + 6, "", {}},
      {"bets off on the come-out: a 5 leaves the come on 5",
       0,
       {{&G::comeBet5, 10}, {&G::comeOdds5, 10}},
       2,
       3,
       0,
       "comeBet5=10 comeOdds5=10",
       {}},
      {"bets working on the come-out: a 5 pays the come on 5 at 3 to 2",
       0,
       {{&G::comeBet5, 10}, {&G::comeOdds5, 10}},
       2,
       3,
       20 + 10 + 15,
       "",
       {},
       {},
       1},
      {"a seven-out loses the come bets on numbers and their odds",
       6,
       {{&G::comeBet9, 5}, {&G::comeOdds9, 6}},
       3,
       4,
       0,
       "",
       {}},
  });
}

// The moving stake must be added to the slot, since assigning it would lose the bet already there.
// With bets off, a come-out 5 leaves 10 on comeBet5, so the 5 from the box makes it 15 while the
// odds keep their 4. Two stakes can also meet within one roll, when both don't boxes go to the 9
// and 10 + 5 make 15.
TEST_F(LineBets, ATravellingBetJoinsABetAlreadyOnItsNumber) {
  RunRollCases({
      {"a come bet onto a come bet left standing by the come-out",
       0,
       {{&G::comeBet, 5}, {&G::comeBet5, 10}, {&G::comeOdds5, 4}},
       2,
       3,
       0,
       "comeBet5=15 comeOdds5=4",
       {}},
      {"a don't pass onto a don't bet left standing by the come-out",
       0,
       {{&G::dontPassBet, 10}, {&G::dontComeBet4, 10}, {&G::dontComeOdds4, 5}},
       1,
       3,
       0,
       "dontComeBet4=20 dontComeOdds4=5",
       {}},
      {"a don't come and a don't pass to one number on one roll",
       5,
       {{&G::dontPassBet, 10}, {&G::dontComeBet, 5}},
       4,
       5,
       0,
       "dontComeBet9=15",
       {}},
  });
}

// Winnings are cut to whole dollars after multiplying: odds of 3 on the 5 give 3 x 3 / 2 = 4, and
// a lay of 7 on the 6 gives 7 x 5 / 6 = 5. A lay of $1 comes to 0 on all six numbers, but the
// stake is still returned.
TEST_F(LineBets, OddsAndLayOddsPayouts) {
  struct Case {
    const char* rule;
    bool lay;
    int32_t number, odds, win;
  };
  const Case cases[] = {
      {"odds 2 to 1 on 4", false, 4, 10, 20},       {"odds 2 to 1 on 10", false, 10, 7, 14},
      {"odds of 3 on 5 win 4", false, 5, 3, 4},     {"odds of 1 on 9 win 1", false, 9, 1, 1},
      {"odds of 5 on 8 win 6", false, 8, 5, 6},     {"odds of 4 on 6 win 4", false, 6, 4, 4},
      {"lay of 5 on 4 wins 2", true, 4, 5, 2},      {"lay of 20 on 10 wins 10", true, 10, 20, 10},
      {"lay of 7 on 5 wins 4", true, 5, 7, 4},      {"lay of 15 on 9 wins 10", true, 9, 15, 10},
      {"lay of 7 on 6 wins 5", true, 6, 7, 5},      {"lay of 12 on 8 wins 10", true, 8, 12, 10},
      {"lay of $1 on 4 never wins", true, 4, 1, 0}, {"lay of $1 on 5 never wins", true, 5, 1, 0},
      {"lay of $1 on 6 never wins", true, 6, 1, 0}, {"lay of $1 on 8 never wins", true, 8, 1, 0},
      {"lay of $1 on 9 never wins", true, 9, 1, 0}, {"lay of $1 on 10 never wins", true, 10, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    game.cash = 1000;
    // No payout is -1, so a function that did not write oddsWin cannot pass on the value left by
    // the case before. The run of $1 lays, all expecting 0, would otherwise hide that.
    game.oddsWin = -1;
    if (c.lay) {
      PayLayOdds(c.number, c.odds);
    } else {
      PayOdds(c.number, c.odds);
    }
    EXPECT_EQ(game.oddsWin, c.win);
    EXPECT_EQ(game.cash, 1000 + c.odds + c.win);
  }
}

TEST_F(LineBets, HugeOddsSaturateInsteadOfOverflowing) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  game.cash = 1000;
  // Twice the largest int32_t does not fit, so the win stops at the limit, and adding stake and
  // win to the 1000 in cash stops there too.
  PayOdds(4, kMax);
  EXPECT_EQ(game.oddsWin, kMax);
  EXPECT_EQ(game.cash, kMax);
  // The first payout left the cash at the limit; lowering it lets the second check of the cash
  // prove something.
  game.cash = 5;
  PayOdds(6, kMax);  // the exact product 6 x (2^31 - 1) is computed before the cut
  // 12884901882 / 5 is 2576980376, still above 2147483647, so the expected win is the limit again.
  EXPECT_EQ(game.oddsWin, Saturate(int64_t(kMax) * 6 / 5));
  EXPECT_EQ(game.cash, kMax);
}

// Each settler is called by itself instead of through a whole roll, so the menu change has to come
// from that settler. The pass line row throws an 8 during point 6, which decides nothing, and its
// item must become available all the same.
TEST_F(LineBets, EachSettlerRefreshesTheOddsItemsItChanged) {
  struct Case {
    const char* rule;
    // Settlers take no arguments and work on the shared game state, so point, bets and dice must
    // be in place before the call.
    void (*settler)();
    int point;
    Bets bets;
    int face1, face2;
    int item;
    bool enabledBefore, enabledAfter;
  };
  const Case cases[] = {
      {"the pass line refreshes Passline Odds", SettlePassLine, 6, {{&G::passLineBet, 10}}, 4, 4, 47, false, true},
      {"a come bet travelling to 9 enables Come Nine Odds",
       SettleComeBet,
       6,
       {{&G::comeBet, 10}},
       4,
       5,
       52,
       false,
       true},
      {"a come bet on 4 paid greys Come Four Odds", SettleComeNumbers, 6, {{&G::comeBet4, 10}}, 2, 2, 48, true, false},
      {"a don't come travelling to 4 enables Don't 4 Odds",
       SettleDontComeBet,
       6,
       {{&G::dontComeBet, 10}},
       1,
       3,
       54,
       false,
       true},
      {"a don't pass travelling to 10 during a point enables Don't 10 Odds",
       SettleDontPassBet,
       5,
       {{&G::dontPassBet, 10}},
       4,
       6,
       59,
       false,
       true},
      {"a don't bet on 8 lost greys Don't 8 Odds",
       SettleDontNumbers,
       6,
       {{&G::dontComeBet8, 10}},
       3,
       5,
       57,
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    game.point = int8_t(c.point);
    PutBets(c.bets);
    // Puts the item in the state opposite to the expected one, so a settler that leaves the menu
    // alone fails.
    EnableMenuItem(c.item, c.enabledBefore);
    SetDice(c.face1, c.face2);
    c.settler();
    EXPECT_EQ(probe().menu[c.item].enabled, c.enabledAfter);
  }
}

// A bet that travels has to be wiped where it was and drawn where it went, so those rows look at
// both spots. Odds have a stack of their own, such as (100, 105) beside the come bet on 4 at (95,
// 113), and it must go when the bet is decided.
TEST_F(LineBets, SettlersRedrawTheChipsTheyMoved) {
  struct Spot {
    int x, y;
    bool chips;
  };
  struct Case {
    const char* rule;
    int point;
    Bets bets;
    int face1, face2;
    std::vector<Spot> spots;
  };
  const Case cases[] = {
      {"a come bet travelling to 9 leaves the box",
       6,
       {{&G::comeBet, 10}},
       4,
       5,
       {{300, 200, false}, {326, 113, true}}},
      {"a don't pass travelling to 9 leaves the bar",
       0,
       {{&G::dontPassBet, 10}},
       4,
       5,
       {{75, 250, false}, {326, 62, true}}},
      {"a come bet on 4 paid takes its chips and its odds' chips away",
       6,
       {{&G::comeBet4, 10}, {&G::comeOdds4, 10}},
       2,
       2,
       {{95, 113, false}, {100, 105, false}}},
      {"a don't bet on 4 lost takes its chips and its lay odds' chips away",
       6,
       {{&G::dontComeBet4, 10}, {&G::dontComeOdds4, 10}},
       1,
       3,
       {{95, 62, false}, {100, 54, false}}},
      {"made point: the odds go, the line stays",
       6,
       {{&G::passLineBet, 10}, {&G::passLineOddsBet, 10}},
       3,
       3,
       {{230, 350, true}, {230, 385, false}}},
      {"a lost come box is wiped", 6, {{&G::comeBet, 10}}, 6, 6, {{300, 200, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    game.point = int8_t(c.point);
    PutBets(c.bets);
    Roll(c.face1, c.face2);
    for (const Spot& s : c.spots) EXPECT_EQ(StackAt(s.x, s.y), s.chips) << s.x << "," << s.y;
  }
}

// The slots alone would not show this: comeOdds5 stays 4 in the game whether or not its chips
// outlive the redraw of the joined bet, so the picture itself is examined.
TEST_F(LineBets, ATravellingBetKeepsTheOddsStandingThereOnTheScreen) {
  PutBets({{&G::comeBet, 5}, {&G::comeBet5, 10}, {&G::comeOdds5, 4}});
  Roll(2, 3);  // a come-out 5 with bets off: the box joins the come bet on 5
  // The screen checks mean something only once the bets have joined, so the test stops here if 5 +
  // 10 did not become 15.
  ASSERT_EQ(game.comeBet5, 15);
  EXPECT_TRUE(StackAt(150, 113));
  EXPECT_EQ(ChipCentre(160, 105, 4), ChipColour(game.chip1Bitmap));  // the fourth $1 chip of the odds
}

}  // namespace
