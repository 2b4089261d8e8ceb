// A seeded random session on a simulator table: the events a player makes, for the session's tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runner/headless_game.h"
#include "tests/support/table_state.h"  // TableStateJson, beside the sessions played

// Plays `events` random events on `table`: chip rack and table clicks, menu bets (typed amounts,
// take-backs, greyed odds items), rolls with mixed winner answers, the three switches, new games,
// the configuration dialog, Retrieve Config and config commands carried out.
// `afterRoll`, when set, runs after every roll (what the player looks at between rolls).
void PlayRandomSession(HeadlessGame& table, uint32_t seed, int events,
                       const std::function<void()>& afterRoll = nullptr);
