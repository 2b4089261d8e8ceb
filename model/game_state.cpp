// The one game record and the operations over all of its bet slots.
#include "model/game_state.h"

#include "model/money.h"

// Pairs each bet field of the record with its name, so one loop can find, clear or add up bets
// without naming fields. The pointers to member belong to no table: `game.*s.slot` picks the field
// in the record current on the calling thread. A row's position is the slot number that
// BetDecision carries, so moving a row renumbers bets, and a field without a row is neither
// cleared nor summed. To hand bets back, SumTableBets must run before ClearAllBetSlots.
const BetSlot betSlots[50] = {
    {"passLineBet", &GameState::passLineBet},
    {"fieldBet", &GameState::fieldBet},
    {"dontPassBet", &GameState::dontPassBet},
    {"dontComeBet", &GameState::dontComeBet},
    {"comeBet", &GameState::comeBet},
    {"placeBet4", &GameState::placeBet4},
    {"placeBet5", &GameState::placeBet5},
    {"placeBet6", &GameState::placeBet6},
    {"placeBet8", &GameState::placeBet8},
    {"placeBet9", &GameState::placeBet9},
    {"placeBet10", &GameState::placeBet10},
    {"sevenBet", &GameState::sevenBet},
    {"elevenBet", &GameState::elevenBet},
    {"twelveBet", &GameState::twelveBet},
    {"threeBet", &GameState::threeBet},
    {"twoBet", &GameState::twoBet},
    {"hornBet", &GameState::hornBet},
    {"anyCrapsBet", &GameState::anyCrapsBet},
    {"hardFourBet", &GameState::hardFourBet},
    {"hardSixBet", &GameState::hardSixBet},
    {"hardEightBet", &GameState::hardEightBet},
    {"hardTenBet", &GameState::hardTenBet},
    {"bigEightBet", &GameState::bigEightBet},
    {"bigSixBet", &GameState::bigSixBet},
    {"cAndEBet", &GameState::cAndEBet},
    {"dontComeBet4", &GameState::dontComeBet4},
    {"dontComeBet5", &GameState::dontComeBet5},
    {"dontComeBet6", &GameState::dontComeBet6},
    {"dontComeBet8", &GameState::dontComeBet8},
    {"dontComeBet9", &GameState::dontComeBet9},
    {"dontComeBet10", &GameState::dontComeBet10},
    {"passLineOddsBet", &GameState::passLineOddsBet},
    {"comeBet4", &GameState::comeBet4},
    {"comeBet5", &GameState::comeBet5},
    {"comeBet6", &GameState::comeBet6},
    {"comeBet8", &GameState::comeBet8},
    {"comeBet9", &GameState::comeBet9},
    {"comeBet10", &GameState::comeBet10},
    {"dontComeOdds4", &GameState::dontComeOdds4},
    {"dontComeOdds5", &GameState::dontComeOdds5},
    {"dontComeOdds6", &GameState::dontComeOdds6},
    {"dontComeOdds8", &GameState::dontComeOdds8},
    {"dontComeOdds9", &GameState::dontComeOdds9},
    {"dontComeOdds10", &GameState::dontComeOdds10},
    {"comeOdds4", &GameState::comeOdds4},
    {"comeOdds5", &GameState::comeOdds5},
    {"comeOdds6", &GameState::comeOdds6},
    {"comeOdds8", &GameState::comeOdds8},
    {"comeOdds9", &GameState::comeOdds9},
    {"comeOdds10", &GameState::comeOdds10},
};

// Compares pointers to member, not amounts, so an empty bet is found too: &GameState::placeBet4
// gives 5.
int SlotNumber(int32_t GameState::*slot) {
  for (int i = 0; i < 50; ++i)
    if (betSlots[i].slot == slot) return i;
  // A null pointer or a field that is no bet, such as cash, ends here; test for it before indexing
  // betSlots.
  return -1;
}

// Zeroes the bets alone: cash is not credited and tableTotal keeps its last sum.
void ClearAllBetSlots() {
  for (const BetSlot& s : betSlots) game.*s.slot = 0;
}

int32_t SumTableBets() {
  // Fifty slots at the 32-bit limit come to about 107 billion, which 64 bits hold with room to
  // spare.
  int64_t sum = 0;
  for (const BetSlot& s : betSlots) sum += game.*s.slot;
  // Kept in the record for callers such as TakeDownAllBets, and stale once a slot changes. A sum
  // of 3,000,000,000 is stored as 2,147,483,647.
  game.tableTotal = Saturate(sum);
  return game.tableTotal;
}
