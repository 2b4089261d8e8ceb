// A new game at the table, and every bet handed back to the player.
#include "model/resets.h"

#include "display/display.h"
#include "model/game_state.h"
#include "model/money.h"

void NewGame() {
  for (int32_t& count : game.rollCounts) count = 0;
  game.pointsMade = 0;
  game.pointsLost = 0;
  game.cash = game.startingCash;
  game.rackAmount = 0;
  ClearAllBetSlots();
  game.point = 0;
  RepaintTable();
  DrawStatusLine();
}

void TakeDownAllBets() {
  SumTableBets();
  AddMoney(game.cash, game.tableTotal);
  ClearAllBetSlots();
  RepaintTable();
  DrawStatusLine();
}
