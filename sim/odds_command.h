// zandek-sim odds: the exact house edge of every bet of the table, from the edge engine.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "model/table_rules.h"

namespace sim {

constexpr int32_t kMaxOddsStake = 100000;
struct OddsOptions {
  int32_t stake = 10;        // --stake N, offered on every bet
  int odds = 0;              // --odds 1|2|3: the line bets with that odds multiple only; 0: all three
  int working = 0;           // --working 0|1
  bool duringPoint = false;  // --during-point: placed as a point is set, each point as often as it comes
  bool json = false;         // --json: one JSON line per bet
  std::shared_ptr<const TableRules> rules = ClassicRules();  // --table
};
// Prints the table of every bet as zandek-sim odds does (its options read by the command line).
void PrintOddsTable(const OddsOptions& options, std::ostream& out);

}  // namespace sim
