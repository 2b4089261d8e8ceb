// The JSON line a replay prints after each command: the table's state, the winners and messages shown.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "runner/headless_game.h"

namespace sim {

// One line, ending in a newline: keys in the documented order, no blanks, every control character of a
// string written as \u00XX.
std::string ReplayLine(int64_t line, const std::string& cmd, const HeadlessGame& table);

}  // namespace sim
