// Settlement tells the current table's listeners of each bet it decides.
#include <cstdint>

#include "model/game_state.h"
#include "settlement/settlement.h"

int BetSlotIndex(const int32_t& slot) {
  // The 50 slots stand one after another in the record, in betSlots' order (a test pins it).
  const auto first = reinterpret_cast<uintptr_t>(&game.passLineBet);
  return int((reinterpret_cast<uintptr_t>(&slot) - first) / sizeof(int32_t));
}

void TellBetDecision(const char* name, const int32_t& slot, int32_t stake, int64_t net, bool returned) {
  const BetDecision decision{name, BetSlotIndex(slot), stake, net, game.diceTotal, returned};
  for (const auto& l : CurrentTable().listeners.betDecided) l.call(decision);
}
