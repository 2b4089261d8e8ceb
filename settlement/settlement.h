// Rolling and settlement: the roll, the twelve settlers in their order, the point, the winner dialog.
#pragma once

#include <cstdint>
#include <string>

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

// place, field, proposition and hardway bets (other_bets.cpp)
void SettlePlaceBets();
void SettleField();
void SettleBigSixEight();
void SettleOneRollBets();
void SettleHardways();

// the winner dialog (winner_dialog.cpp)
void ShowWinner(int32_t total, int32_t bet, int32_t winnings, const std::string& name);
