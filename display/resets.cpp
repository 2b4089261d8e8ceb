// A new game at the table, and every bet handed back to the player.
#include "display/resets.h"

#include "display/display.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/table_events.h"

void NewGame() {
  for (int32_t& count : game.rollCounts) count = 0;
  game.pointsMade = 0;
  game.pointsLost = 0;
  game.cash = game.startingCash;
  game.rackAmount = 0;
  ClearAllBetSlots();
  game.point = 0;
  // Told before the repaint, so that what a listener draws on the table is already of the new game.
  TellTableEvent(TableEvent::NewGame);
  RepaintTable();
  DrawStatusLine();
}

void TakeDownAllBets() {
  // Every bet comes back at its full amount: the exact sum goes to cash (saturating once, at the end),
  // so a table worth more than the top of the range loses nothing the cash can hold.
  SumTableBets();
  int64_t total = 0;
  for (const BetSlot& s : betSlots) total += game.*s.slot;
  AddMoney(game.cash, total);
  ClearAllBetSlots();
  RepaintTable();
  DrawStatusLine();
}
