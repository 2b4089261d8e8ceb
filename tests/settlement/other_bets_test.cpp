// Place bets, the Field, Big Six and Big Eight, the one-roll bets and the hardways.
#include <gtest/gtest.h>

#include <limits>

#include "display/display.h"
#include "settlement/settlement.h"
#include "tests/settlement/settle_fixture.h"

namespace {

using G = GameState;

// Checks the bets that are not on the line by throwing two chosen faces and comparing cash, slots
// and winner dialogs with a table row. A row gives the point, the bets, the faces, the change in
// cash, the slots left and the dialogs, then where needed the player's answers and a 1 for bets
// working on the come-out. Winning bets stay up unless an answer says otherwise, so the cash
// normally grows by the win alone. The slots left have a fixed order of their own, which is why
// bigEightBet is listed before bigSixBet although it was placed second. The last test looks at the
// chips on the screen.
class OtherBets : public SettleTest {};

// Place bets pay 9 to 5 on 4 and 10, 7 to 5 on 5 and 9, and 7 to 6 on 6 and 8. What stays up must
// be a multiple of 5, or of 6 on the 6 and 8, and the rest goes to the cash. Riding 5 on the Four
// makes 5 + 9 = 14, of which 10 stays. The cut applies to a kept bet as well: 7 on the Eight wins
// 49 / 6 = 8, then 6 stays and the odd dollar joins the 8 for a change of 9.
TEST_F(OtherBets, PlaceBetsPayAndRideInWholeUnits) {
  // One whole unit on each number, so a kept bet needs no cut and the slots expected after a win
  // equal the stakes placed.
  const Bets allSix = {{&G::placeBet4, 5}, {&G::placeBet5, 5}, {&G::placeBet6, 6},
                       {&G::placeBet8, 6}, {&G::placeBet9, 5}, {&G::placeBet10, 5}};
  RunRollCases({
      {"place Four of 5 wins 9; Same Bet keeps 5",
       8,
       {{&G::placeBet4, 5}},
       1,
       3,
       9,
       "placeBet4=5",
       {W("Four", 4, 5, 9)}},
      {"place Four of 5 let ride is cut to 10, 4 to cash",
       8,
       {{&G::placeBet4, 5}},
       1,
       3,
       4,
       "placeBet4=10",
       {W("Four", 4, 5, 9)},
       {Choice::Parlay}},
      {"place Five of 45 wins 63", 8, {{&G::placeBet5, 45}}, 1, 4, 63, "placeBet5=45", {W("Five", 5, 45, 63)}},
      {"place Six of 12 wins 14; let ride is cut to 24, 2 to cash",
       8,
       {{&G::placeBet6, 12}},
       2,
       4,
       2,
       "placeBet6=24",
       {W("Six", 6, 12, 14)},
       {Choice::Parlay}},
      {"place Eight of 7 wins 8; Same Bet is cut to 6, 1 to cash",
       5,
       {{&G::placeBet8, 7}},
       2,
       6,
       8 + 1,
       "placeBet8=6",
       {W("Eight", 8, 7, 8)}},
      {"place Nine of 10 wins 14", 8, {{&G::placeBet9, 10}}, 3, 6, 14, "placeBet9=10", {W("Nine", 9, 10, 14)}},
      {"place Ten of 5 taken down pays 14",
       8,
       {{&G::placeBet10, 5}},
       4,
       6,
       5 + 9,
       "",
       {W("Ten", 10, 5, 9)},
       {Choice::TakeAll}},
      {"point 8: a 4 pays only the Four",
       8,
       allSix,
       2,
       2,
       9,
       "placeBet4=5 placeBet5=5 placeBet6=6 placeBet8=6 placeBet9=5 placeBet10=5",
       {W("Four", 4, 5, 9)}},
      {"point 8: a 7 clears all six", 8, allSix, 3, 4, 0, "", {}},
      {"bets off on the come-out: a 6 leaves the place Six", 0, {{&G::placeBet6, 12}}, 2, 4, 0, "placeBet6=12", {}},
      {"bets off on the come-out: a 7 leaves all six",
       0,
       allSix,
       2,
       5,
       0,
       "placeBet4=5 placeBet5=5 placeBet6=6 placeBet8=6 placeBet9=5 placeBet10=5",
       {}},
      {"bets working on the come-out: a 6 pays the place Six",
       0,
       {{&G::placeBet6, 12}},
       2,
       4,
       14,
       "placeBet6=12",
       {W("Six", 6, 12, 14)},
       {},
       1},
  });
}

// The rows cover all eleven totals, some on a come-out and some during a point, because the Field
// is decided by each roll whatever the point. The 2 and the 12 have different rates, so mixing
// them up would show. Let ride puts stake and win back together: 10 + 20 = 30 on the Field and no
// change in the cash.
TEST_F(OtherBets, Field) {
  RunRollCases({
      {"a 2 pays double", 0, {{&G::fieldBet, 10}}, 1, 1, 20, "fieldBet=10", {W("Field", 2, 10, 20)}},
      {"a 12 pays triple", 0, {{&G::fieldBet, 10}}, 6, 6, 30, "fieldBet=10", {W("Field", 12, 10, 30)}},
      {"a 4 pays even money", 0, {{&G::fieldBet, 10}}, 1, 3, 10, "fieldBet=10", {W("Field", 4, 10, 10)}},
      {"a 3 pays even money", 6, {{&G::fieldBet, 10}}, 1, 2, 10, "fieldBet=10", {W("Field", 3, 10, 10)}},
      {"a 9 pays even money", 6, {{&G::fieldBet, 10}}, 4, 5, 10, "fieldBet=10", {W("Field", 9, 10, 10)}},
      {"a 10 pays even money", 6, {{&G::fieldBet, 10}}, 4, 6, 10, "fieldBet=10", {W("Field", 10, 10, 10)}},
      {"an 11 pays even money", 6, {{&G::fieldBet, 10}}, 5, 6, 10, "fieldBet=10", {W("Field", 11, 10, 10)}},
      {"a 5 loses", 6, {{&G::fieldBet, 10}}, 1, 4, 0, "", {}},
      {"a 6 loses", 0, {{&G::fieldBet, 10}}, 3, 3, 0, "", {}},
      {"a 7 loses", 6, {{&G::fieldBet, 10}}, 3, 4, 0, "", {}},
      {"an 8 loses", 6, {{&G::fieldBet, 10}}, 4, 4, 0, "", {}},
      {"a 2 let ride leaves 30 on the Field",
       0,
       {{&G::fieldBet, 10}},
       1,
       1,
       0,
       "fieldBet=30",
       {W("Field", 2, 10, 20)},
       {Choice::Parlay}},
  });
}

// The working rule is ignored for wins but not for losses. A come-out 6 pays the Big Six while the
// place Six and the Hard Six stand idle. A come-out 7 with bets off leaves the Big Six up, because
// these bets are lost through the seven sweep, which does not run then. During a point the sweep
// takes both.
TEST_F(OtherBets, BigSixAndBigEightIgnoreTheWorkingRule) {
  RunRollCases({
      {"a 6 pays the Big Six",
       5,
       {{&G::bigSixBet, 5}, {&G::bigEightBet, 5}},
       1,
       5,
       5,
       "bigEightBet=5 bigSixBet=5",
       {W("Big Six", 6, 5, 5)}},
      {"an 8 pays the Big Eight",
       5,
       {{&G::bigSixBet, 5}, {&G::bigEightBet, 5}},
       3,
       5,
       5,
       "bigEightBet=5 bigSixBet=5",
       {W("Big Eight", 8, 5, 5)}},
      {"a come-out 6 with bets off pays the Big Six, leaves the place Six and the Hard Six",
       0,
       {{&G::bigSixBet, 5}, {&G::placeBet6, 12}, {&G::hardSixBet, 5}},
       3,
       3,
       5,
       "placeBet6=12 hardSixBet=5 bigSixBet=5",
       {W("Big Six", 6, 5, 5)}},
      {"a come-out 7 with bets off leaves all three",
       0,
       {{&G::bigSixBet, 5}, {&G::placeBet6, 12}, {&G::hardSixBet, 5}},
       3,
       4,
       0,
       "placeBet6=12 hardSixBet=5 bigSixBet=5",
       {}},
      {"a seven-out loses both", 5, {{&G::bigSixBet, 5}, {&G::bigEightBet, 5}}, 3, 4, 0, "", {}},
  });
}

// A Horn wins a quarter of the stake at the number's own rate, 15 or 30 to 1, multiplied before it
// is divided: 5 on an 11 gives 75 / 4 = 18, while dividing first would give 15. C and E wins half
// the stake at 15 to 1 on an 11, so 3 gives 45 / 2 = 22, but three times the whole stake on a 2, 3
// or 12. Either way the full stake stays up after a win.
TEST_F(OtherBets, OneRollBets) {
  // In the last row a 3 decides six bets at once. Four win, 15 + 15 + 3 + 7 = 40, and C and E is
  // announced before Any Craps although the slots list them the other way round. The Seven and the
  // Two are lost without a dialog, so their absence from the slots is the only sign of it.
  RunRollCases({
      {"Seven of 5 wins 20 on a 7", 0, {{&G::sevenBet, 5}}, 3, 4, 20, "sevenBet=5", {W("Seven", 7, 5, 20)}},
      {"Seven loses on a 6", 0, {{&G::sevenBet, 5}}, 3, 3, 0, "", {}},
      {"Three of 2 wins 30 on a 3", 0, {{&G::threeBet, 2}}, 1, 2, 30, "threeBet=2", {W("Three", 3, 2, 30)}},
      {"Two of 1 wins 30, announced as Aces", 0, {{&G::twoBet, 1}}, 1, 1, 30, "twoBet=1", {W("Aces", 2, 1, 30)}},
      {"Two loses on a 12", 0, {{&G::twoBet, 1}}, 6, 6, 0, "", {}},
      {"Eleven of 1 wins 15", 0, {{&G::elevenBet, 1}}, 5, 6, 15, "elevenBet=1", {W("Eleven", 11, 1, 15)}},
      {"Twelve of 1 wins 30", 0, {{&G::twelveBet, 1}}, 6, 6, 30, "twelveBet=1", {W("Twelve", 12, 1, 30)}},
      {"Twelve loses on a 2", 0, {{&G::twelveBet, 1}}, 1, 1, 0, "", {}},
      {"Horn of 4 wins 15 on a 3", 0, {{&G::hornBet, 4}}, 1, 2, 15, "hornBet=4", {W("Horn", 3, 4, 15)}},
      {"Horn of 4 wins 30 on a 12", 0, {{&G::hornBet, 4}}, 6, 6, 30, "hornBet=4", {W("Horn", 12, 4, 30)}},
      {"Horn of 4 loses on a 7", 0, {{&G::hornBet, 4}}, 3, 4, 0, "", {}},
      {"Horn of 8 wins 30 on an 11", 0, {{&G::hornBet, 8}}, 5, 6, 30, "hornBet=8", {W("Horn", 11, 8, 30)}},
      {"Horn of 1 on a 3 wins 15/4 cut to 3", 0, {{&G::hornBet, 1}}, 1, 2, 3, "hornBet=1", {W("Horn", 3, 1, 3)}},
      {"Horn of 1 on a 2 wins 30/4 cut to 7", 0, {{&G::hornBet, 1}}, 1, 1, 7, "hornBet=1", {W("Horn", 2, 1, 7)}},
      {"Horn of 5 on an 11 wins 75/4 cut to 18", 0, {{&G::hornBet, 5}}, 6, 5, 18, "hornBet=5", {W("Horn", 11, 5, 18)}},
      {"C and E of 2 wins 15 on an 11", 0, {{&G::cAndEBet, 2}}, 5, 6, 15, "cAndEBet=2", {W("C and E", 11, 2, 15)}},
      {"C and E of 2 wins 6 on a 2", 0, {{&G::cAndEBet, 2}}, 1, 1, 6, "cAndEBet=2", {W("C and E", 2, 2, 6)}},
      {"C and E of 2 wins 6 on a 12", 0, {{&G::cAndEBet, 2}}, 6, 6, 6, "cAndEBet=2", {W("C and E", 12, 2, 6)}},
      {"C and E of 2 loses on a 7", 0, {{&G::cAndEBet, 2}}, 3, 4, 0, "", {}},
      {"C and E of 1 on an 11 wins 7.5 cut to 7",
       0,
       {{&G::cAndEBet, 1}},
       5,
       6,
       7,
       "cAndEBet=1",
       {W("C and E", 11, 1, 7)}},
      {"C and E of 3 on an 11 wins 22", 0, {{&G::cAndEBet, 3}}, 5, 6, 22, "cAndEBet=3", {W("C and E", 11, 3, 22)}},
      {"Any Craps of 2 wins 14 on a 12",
       0,
       {{&G::anyCrapsBet, 2}},
       6,
       6,
       14,
       "anyCrapsBet=2",
       {W("Any Craps", 12, 2, 14)}},
      {"Any Craps loses on an 11", 0, {{&G::anyCrapsBet, 2}}, 5, 6, 0, "", {}},
      {"a 3 brings Three, Horn, C and E and Any Craps in that order",
       6,
       {{&G::threeBet, 1},
        {&G::hornBet, 4},
        {&G::cAndEBet, 1},
        {&G::anyCrapsBet, 1},
        {&G::sevenBet, 1},
        {&G::twoBet, 1}},
       2,
       1,
       15 + 15 + 3 + 7,
       "threeBet=1 hornBet=4 anyCrapsBet=1 cAndEBet=1",
       {W("Three", 3, 1, 15), W("Horn", 3, 4, 15), W("C and E", 3, 1, 3), W("Any Craps", 3, 1, 7)}},
  });
}

// A hardway needs its total as a pair: 4 and 4 pays the Hard Eight, while 5 and 3 or a seven loses
// it. Six and eight pay 9 to 1, four and ten 7 to 1. There is no unit to cut to, so a Hard Ten of
// 2 rides as 2 + 14 = 16. With bets off on the come-out neither the pair nor the easy way counts,
// and each has its own row.
TEST_F(OtherBets, Hardways) {
  RunRollCases({
      {"Hard Eight of 5 wins 45 on 4 and 4",
       6,
       {{&G::hardEightBet, 5}},
       4,
       4,
       45,
       "hardEightBet=5",
       {W("Hard Eight", 8, 5, 45)}},
      {"Hard Eight loses on 5 and 3", 6, {{&G::hardEightBet, 5}}, 5, 3, 0, "", {}},
      {"Hard Eight loses to a seven", 6, {{&G::hardEightBet, 5}}, 5, 2, 0, "", {}},
      {"Hard Four of 5 wins 35 on 2 and 2",
       6,
       {{&G::hardFourBet, 5}},
       2,
       2,
       35,
       "hardFourBet=5",
       {W("Hard Four", 4, 5, 35)}},
      {"Hard Four loses on 1 and 3", 6, {{&G::hardFourBet, 5}}, 1, 3, 0, "", {}},
      {"Hard Six of 2 wins 18", 8, {{&G::hardSixBet, 2}}, 3, 3, 18, "hardSixBet=2", {W("Hard Six", 6, 2, 18)}},
      {"Hard Ten of 2 wins 14 and rides 16",
       8,
       {{&G::hardTenBet, 2}},
       5,
       5,
       0,
       "hardTenBet=16",
       {W("Hard Ten", 10, 2, 14)},
       {Choice::Parlay}},
      {"another total leaves every hardway",
       8,
       {{&G::hardFourBet, 1}, {&G::hardSixBet, 1}, {&G::hardEightBet, 1}, {&G::hardTenBet, 1}},
       4,
       5,
       0,
       "hardFourBet=1 hardSixBet=1 hardEightBet=1 hardTenBet=1",
       {}},
      {"bets off on the come-out: a hard 4 leaves the Hard Four",
       0,
       {{&G::hardFourBet, 5}},
       2,
       2,
       0,
       "hardFourBet=5",
       {}},
      {"bets off on the come-out: an easy 4 leaves it too", 0, {{&G::hardFourBet, 5}}, 3, 1, 0, "hardFourBet=5", {}},
      {"bets working on the come-out: an easy 10 loses the Hard Ten", 0, {{&G::hardTenBet, 5}}, 6, 4, 0, "", {}, {}, 1},
  });
}

// Products must be worked out in more than 32 bits and limited at the end. 100 million at 30 to 1
// would be 3 billion, so the win stops at the limit. 300 million at 9 to 1 passes it too, and
// adding the stake for the ride must not wrap around. A billion at 9 to 5 goes through 9 billion,
// but the result of 1.8 billion fits and has to come out exact.
TEST_F(OtherBets, PayoutsSaturateInsteadOfOverflowing) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The cash starts at 1000, so in the first row it can grow by no more than kMax - 1000 before it
  // reaches the limit itself, although the dialog names the full kMax.
  RunRollCases({
      {"a Two of 100 million wins the largest amount",
       0,
       {{&G::twoBet, 100000000}},
       1,
       1,
       kMax - 1000,
       "twoBet=100000000",
       {W("Aces", 2, 100000000, kMax)}},
      {"a Hard Six of 300 million let ride stays at the largest amount",
       6,
       {{&G::hardSixBet, 300000000}},
       3,
       3,
       0,
       "hardSixBet=2147483647",
       {W("Hard Six", 6, 300000000, 2147483647)},
       {Choice::Parlay}},
      {"a place Four of a billion: 9/5 is cut after the exact product",
       6,
       {{&G::placeBet4, 1000000000}},
       2,
       2,
       1800000000,
       "placeBet4=1000000000",
       {W("Four", 4, 1000000000, 1800000000)}},
  });
}

// The chips must follow the slot whether a bet is kept, taken down, lost or not decided, and this
// one roll brings all four outcomes.
TEST_F(OtherBets, SettlersRedrawWhatTheyDecided) {
  game.point = 6;
  PutBets({{&G::fieldBet, 5},
           {&G::sevenBet, 5},
           {&G::twelveBet, 5},
           {&G::elevenBet, 5},
           {&G::hornBet, 4},
           {&G::placeBet5, 5},
           {&G::hardFourBet, 5}});
  // One answer for each winner in settlement order: Field, Eleven, Horn. If that order changed,
  // the take-down would hit another bet, and both the slots and the chips below would differ.
  answers = {{Choice::Keep, false}, {Choice::TakeAll, false}, {Choice::Keep, false}};
  Roll(5, 6);  // an eleven: the Field wins, the Eleven is taken down, the Horn wins; the rest of the centre loses
  // The place Five and the Hard Four stand because an 11 is neither their number nor a seven.
  EXPECT_EQ(Slots(), "fieldBet=5 placeBet5=5 hornBet=4 hardFourBet=5");
  EXPECT_TRUE(StackAt(250, 300));   // Field
  EXPECT_FALSE(StackAt(545, 310));  // Eleven, taken down
  EXPECT_FALSE(StackAt(455, 310));  // Twelve, lost
  EXPECT_FALSE(StackAt(455, 105));  // Seven, lost
  EXPECT_TRUE(StackAt(455, 355));   // Horn
  EXPECT_TRUE(StackAt(150, 139));   // place Five, untouched
  EXPECT_TRUE(StackAt(545, 222));   // Hard Four, untouched
}

}  // namespace
