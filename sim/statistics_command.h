// zandek-sim stats: the statistics of session scripts, as text or as one JSON object.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "model/table_rules.h"

struct SessionStatistics;

namespace sim {

// The statistics as one JSON object: sessions, rolls, net, best, worst, longestHand, pointsMade,
// pointsLost, netByBet, totals (2 to 12), expectedTotals, chiSquareTotals, pTotals, verdictTotals, and
// for each die its faces (1 to 6), chi-square, p-value and verdict.
std::string StatisticsJson(const SessionStatistics& stats);
// Counts every file ("-" is standard input) and prints the statistics; a file that cannot be read or
// played through stops it with "zandek-sim: FILE: ..." on `err` and status 2.
// A script that names no table is played at `rules`.
int PrintStatistics(const std::vector<std::string>& files, bool json, std::istream& in, std::ostream& out,
                    std::ostream& err, const std::shared_ptr<const TableRules>& rules = ClassicRules());

}  // namespace sim
