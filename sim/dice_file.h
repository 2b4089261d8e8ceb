// Recorded dice for the simulator: throws read from a file, one a line, to be played in order.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace sim {

struct DiceThrow {
  int8_t face1 = 1, face2 = 1;
};

// The throws of `in`, one a line: "3 4", a CSV row "3,4" (a first line with a comma that is no throw is its header),
// or a session script's "roll 3 4" (its other commands are passed over). Blank lines and lines
// starting with # are skipped. A line that is none of these throws Fault naming `name` and the line.
std::vector<DiceThrow> ReadDice(std::istream& in, const std::string& name);
// The same from a file; a file that cannot be read, or holds no throw, throws Fault.
std::vector<DiceThrow> ReadDiceFile(const std::string& path);

}  // namespace sim
