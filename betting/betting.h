// Betting: placement rules, the chip rack and table clicks, the bet dialog, the table messages.
#pragma once

#include <cstdint>
#include <string>

#include "model/game_state.h"
#include "platform/platform.h"

// placement rules (place_bet.cpp)
void PlaceBet();
void RaiseOddsOfFour();
// What an offer of game.betAmount on game.areaNumber takes from the cash once the table has made it the
// bet it places (whole units, the odds limit, odds of $4 made $5): the amount checked against the cash.
int64_t OfferTakes();
// That check: false, after a note that says what the offer takes and the "out of cash" message, when the
// cash does not cover it.
bool CashCoversOffer();

// bet entry (bet_entry.cpp)
// Polls events, their handlers run, until no mouse button is down: a click counts once it is released.
void WaitForButtonsUp();
void HandleTableClick();
void HandleChipRack();
// The second press of a double click: on the chip rack it counts as a click; elsewhere it does nothing.
void HandleRackDoubleClick();
// Which offer the minimum is checked on: a table click's rackAmount (an empty rack, a take-back, is never
// refused) or a menu bet's betAmount.
enum class OfferMade { TableClick = 1, MenuBet = 2 };
void CheckMinimumBet(OfferMade offer);
void PlaceMenuBet();
// The bet dialog, answered as the table answers it (model/table.h); false when it was left with Escape
// (or, on the edge engine's table, never offered): no bet.
bool RunBetDialog();
// The bet dialog's number reader: blanks, sign, digits, fraction, exponent (E or D), cut toward zero,
// clamped to the signed 32-bit range; a leading "$" is a currency sign; no number reads 0.
int32_t ReadNumber(const std::string& text);
// What the bet dialog's field takes: a whole number of dollars, digits with an optional leading "$" and
// thousands commas ("1,250"), blanks around it; false for anything else (the empty text too), or above
// the signed 32-bit range.
bool ReadWholeDollars(const std::string& text, int32_t& amount);

// the Odds menu items (odds_items.cpp): each one can be chosen while its flat bet stands behind a point
inline bool OddsItemEnabled(int32_t flatBet) {
  return flatBet >= 1 && game.point > 0;
}
inline void RefreshOddsMenuItem(int32_t flatBet, int item) {
  EnableMenuItem(item, OddsItemEnabled(flatBet));
}
void RefreshComeOddsMenuItems();  // Come Four to Come Ten Odds, from the come bets on the numbers
void RefreshDontOddsMenuItems();  // Don't 4 to Don't 10 Odds, from the don't bets on the numbers
void RefreshOddsMenuItems();      // all thirteen, the Pass Line's first

// Undo, Redo and Bet Again (bet_history.cpp), on a table that keeps its history (BetHistory::kept).
// One act of the player that may change bets (a table click, a bet or switch of the menu): the bets
// before it and after it are one step of the history, unless they are the same. Nested acts (a menu
// command taken while a click waits) make one step.
class BetStep {
 public:
  explicit BetStep(bool counts);
  ~BetStep();
  BetStep(const BetStep&) = delete;
  BetStep& operator=(const BetStep&) = delete;

 private:
  bool counts_;
};
void UndoBets();                // the table as before the last step
void RedoBets();                // the table as after the step last undone
void EndBetHistory();           // the dice are final: nothing before can be undone
void RefreshBetHistoryItems();  // greys Undo, Redo and Bet Again when there is nothing for them
// What the roll being settled decided, then its end: the bets it took off the table are offered again.
void NoteDecidedBet(int slot, int32_t stake);
void NoteRollSettled();
void ForgetLastRoll();  // a new game: no last roll
// Puts back every bet the last roll took off the table, at its stake, where the table takes it now,
// under the checks of a menu bet; one step of the history.
void BetAgain();

// table messages (table_messages.cpp)
enum TableMessage { BetTooSmall = 1, OutOfCash = 2, CannotRemoveBet = 3, IncreaseBet = 4 };
void ShowTableMessage(int kind);
// What the table did with an offer it did not take as offered (cut, raised, capped at the odds limit,
// refused), or why a click on the table took nothing, in one line for the player: "Six: $10 cut to $6
// (units of $6)". A bet offer first clears it with "". Whoever shows it (the session's line under the
// status line) installs the listener; null: nobody.
// Tells the current table's "noted" listeners (model/table.h) what the table did with an offer.
inline void TellBetNote(const std::string& note) {
  for (const auto& l : CurrentTable().listeners.betNoted) l.call(note);
}
constexpr size_t kBetNoteWidth = 92;  // characters the line holds
