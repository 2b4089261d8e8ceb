// Betting: placement rules, the chip rack and table clicks, the bet dialog, the table messages.
#pragma once

#include <cstdint>
#include <string>

#include "model/game_state.h"
#include "platform/platform.h"

// placement rules (place_bet.cpp)
void PlaceBet();
void RaiseOddsOfFour();

// bet entry (bet_entry.cpp)
void HandleTableClick();
void HandleChipRack();
// The second press of a double click: on the chip rack it counts as a click; elsewhere it does nothing.
void HandleRackDoubleClick();
void CheckMinimumBet(int mode);  // 1: a table click (rackAmount), 2: a menu bet (betAmount)
void PlaceMenuBet();
void RunBetDialog();
// When set, nobody looks at the bet dialog (the simulator's strategy runs): RunBetDialog builds none and
// takes what this gives as typed into its field, with "Take Back Bet" checked or not; false shows it.
using BetAnswerHook = bool (*)(std::string& amountText, bool& takeBack);
extern BetAnswerHook unseenBetAnswer;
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

// table messages (table_messages.cpp)
enum TableMessage { BetTooSmall = 1, OutOfCash = 2, CannotRemoveBet = 3, IncreaseBet = 4 };
void ShowTableMessage(int kind);
// What the table did with an offer it did not take as offered (cut, raised, capped at the odds limit,
// refused), or why a click on the table took nothing, in one line for the player: "Six: $10 cut to $6
// (units of $6)". A bet offer first clears it with "". Whoever shows it (the session's line under the
// status line) installs the listener; null: nobody.
using BetNoteListener = void (*)(const std::string& note);
extern BetNoteListener betNoteListener;
inline void TellBetNote(const std::string& note) {
  if (betNoteListener != nullptr) betNoteListener(note);
}
constexpr size_t kBetNoteWidth = 92;  // characters the line holds
