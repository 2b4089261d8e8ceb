// The listeners of settlement: the bet-decision and roll-settled hooks, null until someone installs one.
#include <cstdint>

#include "model/game_state.h"
#include "settlement/settlement.h"

BetDecisionHook betDecisionHook = nullptr;
RollSettledHook rollSettledHook = nullptr;

int BetSlotIndex(const int32_t& slot) {
  // The 50 slots stand one after another in the record, in betSlots' order (a test pins it).
  const auto first = reinterpret_cast<uintptr_t>(&game.passLineBet);
  return int((reinterpret_cast<uintptr_t>(&slot) - first) / sizeof(int32_t));
}

void CallBetDecisionHook(const char* name, const int32_t& slot, int32_t stake, int64_t net, bool returned) {
  betDecisionHook(BetDecision{name, BetSlotIndex(slot), stake, net, game.diceTotal, returned});
}
