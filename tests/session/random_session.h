// A seeded random session on a simulator table: the events a player makes, for the session's tests.
#pragma once

#include <cstdint>
#include <string>

#include "sim/table.h"

// Plays `events` random events on `table`: chip rack and table clicks, menu bets (typed amounts,
// take-backs, greyed odds items), rolls with mixed winner answers, the three switches, new games,
// the configuration dialog, Retrieve Config and settings changed behind the script's back.
void PlayRandomSession(sim::Table& table, uint32_t seed, int events);

// The table's state as the replay's last JSON line gives it (without line, cmd, winners, messages).
std::string TableStateJson();
