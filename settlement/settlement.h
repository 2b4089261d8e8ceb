// Rolling and settlement: the roll, the twelve settlers in their order, the point, the winner dialog.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "model/game_state.h"
#include "model/money.h"

// ---- who listens to settlement ------------------------------------------------------------------
// The current table's listeners (model/table.h): with none, a settler pays one test of an empty list.

// The index into betSlots of a slot of the game record.
int BetSlotIndex(const int32_t& slot);
void TellBetDecision(const char* name, const int32_t& slot, int32_t stake, int64_t net, bool returned);
// Tells the listeners, if any, of a decision on `slot` (the settlers call it once the slot holds its new amount).
inline void BookDecision(const char* name, const int32_t& slot, int32_t stake, int64_t net, bool returned = false) {
  if (!CurrentTable().listeners.betDecided.empty()) TellBetDecision(name, slot, stake, net, returned);
}

// Winnings and stakes paid into cash. What the 32-bit cash cannot hold is kept on the table's count and
// told when the roll has settled: a capped cash is never silent.
inline void PayToCash(int64_t amount) {
  const int64_t sum = int64_t(game.cash) + amount;
  if (sum > std::numeric_limits<int32_t>::max())
    CurrentTable().cashNotPaid += sum - std::numeric_limits<int32_t>::max();
  game.cash = Saturate(sum);
}

// the roll and its order (roll.cpp)
void RollDice();
void SettleRoll();
void UpdatePoint();
void SweepSeven();

// line bets and their odds (line_bets.cpp)
void SettlePassLine();
void SettleComeNumbers();
void SettleComeBet();
void SettleDontNumbers();
void SettleDontComeBet();
void SettleDontPassBet();
void PayOdds(int32_t number, int32_t odds);
void PayLayOdds(int32_t number, int32_t odds);
// What odds (or lay odds) of `odds` on `number` win, without the stake, saturated (0 on any other number).
int32_t OddsWinnings(int32_t number, int32_t odds);
int32_t LayOddsWinnings(int32_t number, int32_t odds);

// place, field, proposition and hardway bets (other_bets.cpp)
void SettlePlaceBets();
void SettleField();
void SettleBigSixEight();
void SettleOneRollBets();
void SettleHardways();

// the winner dialog (winner_dialog.cpp): shown, or answered unseen as the table answers it (model/table.h)
void ShowWinner(int32_t total, int32_t bet, int32_t winnings, const std::string& name);

// ---- what the settlers share --------------------------------------------------------------------

// Whether the bets on the numbers work on this roll: during a point always, on the come-out when "Bets
// Work on Come" is on.
inline bool NumbersWork() {
  return game.point > 0 || game.betsWorkOnComeOut == 1;
}

// bet × to ÷ per, cut toward zero, in 64 bits and saturated.
inline int32_t Payout(int32_t bet, Pay pay) {
  return Saturate(int64_t(bet) * pay.to / pay.per);
}

// A win through the winner dialog; the slot keeps what the dialog leaves on it.
inline void Win(int32_t& slot, int32_t winnings, const char* name) {
  const int32_t stake = slot;
  ShowWinner(game.diceTotal, stake, winnings, name);
  slot = game.rideAmount;
  BookDecision(name, slot, stake, winnings);
}

// A bet lost on this roll.
inline void Lose(int32_t& slot, const char* name) {
  const int32_t stake = slot;
  slot = 0;
  BookDecision(name, slot, stake, -int64_t(stake));
}
