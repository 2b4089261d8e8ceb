// zandek-sim's replay: a script played line by line on the table, one JSON line of the table after each.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "model/table_rules.h"

class HeadlessGame;

namespace sim {

// Plays a script line by line, one JSON line on `out` per command; an error goes to `err` as
// "zandek-sim: line N: ..." and ends the script. Returns 0, or 2 after an error.
// The table plays by `rules` until a "table" line says otherwise.
int Replay(std::istream& in, std::ostream& out, std::ostream& err, uint32_t seed,
           const std::shared_ptr<const TableRules>& rules = ClassicRules());

// Plays script lines on `table` as Replay does, printing nothing (and taking "sound" from a config line
// when `withSound`); false at the first faulty line, with its number (from 1) and what is wrong.
bool PlayLines(const std::vector<std::string>& lines, HeadlessGame& table, bool withSound, int64_t& faultLine,
               std::string& fault);

}  // namespace sim
