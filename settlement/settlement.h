// Rolling and settlement: the roll, the twelve settlers in their order, the point, the winner dialog.
#pragma once

#include <cstdint>
#include <string>

// ---- who listens to settlement ------------------------------------------------------------------
// Plain function pointers, null when nobody listens: a settler then pays one test of a null pointer.

// One bet decided by a roll: won (through its winner dialog or paid straight to cash), lost, or returned.
struct BetDecision {
  const char* name;  // as its winner dialog titles it ("Pass Line", "Six"); the bets paid straight to cash
                     // are "Come", "Don't Come", "Passline Odds", "Come Odds" and "Don't Odds"
  int slot;          // its slot: the index into betSlots
  int32_t stake;     // what stood on the bet when the roll decided it
  int64_t net;       // what the player gained by it: +winnings, -stake when lost, 0 when returned
  int32_t total;     // the dice total
  bool returned;     // it came back to the player undecided (odds left behind no bet); net is 0
};
using BetDecisionHook = void (*)(const BetDecision& decision);
using RollSettledHook = void (*)();
extern BetDecisionHook betDecisionHook;  // called by each settler where it decides a bet
extern RollSettledHook rollSettledHook;  // called once at the end of SettleRoll

// The index into betSlots of a slot of the game record.
int BetSlotIndex(const int32_t& slot);
void CallBetDecisionHook(const char* name, const int32_t& slot, int32_t stake, int64_t net, bool returned);
// Tells the listener, if any, of a decision on `slot` (the settlers call it once the slot holds its new amount).
inline void BookDecision(const char* name, const int32_t& slot, int32_t stake, int64_t net, bool returned = false) {
  if (betDecisionHook != nullptr) CallBetDecisionHook(name, slot, stake, net, returned);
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

// the winner dialog (winner_dialog.cpp)
void ShowWinner(int32_t total, int32_t bet, int32_t winnings, const std::string& name);
// When set, nobody looks at the winner dialogs (the simulator's strategy runs): ShowWinner builds none
// and takes the button this returns (kWinnerParlay, kWinnerSameBet or kWinnerTakeAll); 0 shows the dialog.
using WinnerAnswerHook = int (*)(int32_t total, int32_t bet, int32_t winnings, const char* name);
extern WinnerAnswerHook unseenWinnerAnswer;
