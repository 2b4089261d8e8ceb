// The engine's own headless table: lends the game's record and platform out for one computation.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "betting/betting.h"
#include "odds/odds.h"
#include "platform/platform.h"
#include "settlement/settlement.h"

struct GameState;

namespace odds {

// While it lives, `game` is a fresh table with the situation's settings on a headless platform of the
// engine's own (nothing drawn, every winner dialog answered "Take Winnings and Bet Back") and nobody
// listens to its settlement hooks; the record, the event, the platform and the hooks in use before are
// put back when it ends.
class EngineTable {
 public:
  explicit EngineTable(const Situation& where);
  ~EngineTable();
  EngineTable(const EngineTable&) = delete;
  EngineTable& operator=(const EngineTable&) = delete;

  // An offer through PlaceBet, as the bet menu makes it; returns what it cost.
  int64_t Offer(int area, int32_t amount);
  // Odds up to the limit behind every flat bet that stands on its point or number; returns the cost.
  int64_t TopUpOdds();
  // A roll whose faces are given (1 to 6), settled by SettleRoll.
  void Roll(int face1, int face2);
  // An empty table with the point given (0: the come-out), a few slots set (index in betSlots,
  // amount), and the engine's own cash, from which Cash() counts.
  void Clear(int point, const std::vector<std::pair<int, int32_t>>& slots = {});
  int64_t Cash() const;
  bool TableEmpty() const;

 private:
  std::unique_ptr<GameState> saved_;
  EventRecord savedEvent_;
  Platform* previous_ = nullptr;
  int multiple_ = 0;
  BetDecisionHook savedDecisionHook_ = nullptr;
  RollSettledHook savedRollHook_ = nullptr;
  BetNoteListener savedNoteListener_ = nullptr;
};

}  // namespace odds
