// The record's bulk operations: summing and clearing the slots, a new game, all bets down.
#include <gtest/gtest.h>

#include <limits>

#include "display/resets.h"
#include "model/money.h"
#include "tests/support/fixture.h"

namespace {

class Record : public GameTest {};

// The sum is 10 + 20 + 5 = 35, returned and also kept in tableTotal; the 7 on the rack is not part
// of it. The cash of 1000 comes from the fixture, as nothing here sets it.
TEST_F(Record, SumAndClearTouchOnlyTheSlots) {
  game.passLineBet = 10;
  game.passLineOddsBet = 20;
  game.fieldBet = 5;
  game.rackAmount = 7;
  game.point = 6;
  game.pointsMade = 3;
  EXPECT_EQ(SumTableBets(), 35);
  EXPECT_EQ(game.tableTotal, 35);
  ClearAllBetSlots();
  EXPECT_EQ(Slots(), "");
  EXPECT_EQ(game.cash, 1000);
  EXPECT_EQ(game.rackAmount, 7);
  EXPECT_EQ(game.point, 6);
  EXPECT_EQ(game.pointsMade, 3);
}

// Each entry reaches a slot of its own: of a slot listed twice, the first entry reads back what the second
// one wrote.
TEST_F(Record, EverySlotIsListedOnce) {
  for (int i = 0; i < 50; ++i) game.*betSlots[i].slot = i + 1;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(game.*betSlots[i].slot, i + 1) << betSlots[i].name;
  // With 1 to 50 in the slots, the total of 1275 comes out only if the sum takes in the whole
  // list.
  EXPECT_EQ(SumTableBets(), 50 * 51 / 2);
}

// The bets would add up to 2147483657, so the sum stops at the top of int32_t. The cash starts one
// above the bottom, and taking 5 stops there instead of wrapping.
TEST_F(Record, SumsSaturateInsteadOfOverflowing) {
  game.passLineBet = std::numeric_limits<int32_t>::max();
  game.fieldBet = 10;
  EXPECT_EQ(SumTableBets(), std::numeric_limits<int32_t>::max());
  int32_t cash = std::numeric_limits<int32_t>::min() + 1;
  AddMoney(cash, -5);
  EXPECT_EQ(cash, std::numeric_limits<int32_t>::min());
}

// Cash restarts from startingCash, not from the 870 held, and the bet and the rack's 25 are
// dropped without being paid back.
TEST_F(Record, NewGameResetsPlayButKeepsDicePuckAndSwitches) {
  game.startingCash = 500;
  game.cash = 870;
  game.rackAmount = 25;
  game.point = 6;
  game.puckX = 210;
  game.die1 = 2;
  game.die2 = 3;
  game.allBetsOff = 1;
  game.betsWorkOnComeOut = 1;
  game.passLineBet = 10;
  game.rollCounts[5] = 4;
  game.pointsLost = 2;
  NewGame();
  EXPECT_EQ(game.cash, 500);
  EXPECT_EQ(game.rackAmount, 0);
  EXPECT_EQ(game.point, 0);
  EXPECT_EQ(Slots(), "");
  EXPECT_EQ(game.rollCounts[5], 0);
  EXPECT_EQ(game.pointsLost, 0);
  EXPECT_EQ(game.puckX, 210);
  EXPECT_EQ(game.die1, 2);
  EXPECT_EQ(game.die2, 3);
  EXPECT_EQ(game.allBetsOff, 1);
  EXPECT_EQ(game.betsWorkOnComeOut, 1);
}

// The slots' 35 goes back to cash, 965 + 35 = 1000, while the rack's 5 stays out of it.
TEST_F(Record, TakeDownAllBetsReturnsEveryBetAndKeepsThePoint) {
  game.cash = 965;
  game.passLineBet = 10;
  game.passLineOddsBet = 20;
  game.fieldBet = 5;
  game.point = 6;
  game.rackAmount = 5;
  TakeDownAllBets();
  EXPECT_EQ(game.cash, 1000);
  EXPECT_EQ(Slots(), "");
  EXPECT_EQ(game.point, 6);
  EXPECT_EQ(game.rackAmount, 5);
}

}  // namespace
