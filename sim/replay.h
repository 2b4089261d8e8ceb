// zandek-sim's replay: a script played line by line on the table, one JSON line of the table after each.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace sim {

// Plays a script line by line, one JSON line on `out` per command; an error goes to `err` as
// "zandek-sim: line N: ..." and ends the script. Returns 0, or 2 after an error.
int Replay(std::istream& in, std::ostream& out, std::ostream& err, uint32_t seed);

}  // namespace sim
