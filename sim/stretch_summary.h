// The Autoplay summary in the table's words: a stretch's figures with its bets named as the table names them.
#pragma once

#include <string>

#include "sim/run.h"

namespace sim {

// Below these a stretch is too short for its interval to say anything: the summary says so instead of
// giving one that looks certain.
constexpr int64_t kFewestDecisionsForInterval = 30;
constexpr int64_t kFewestShootersForInterval = 10;
constexpr int kStretchSummaryWidth = 78;  // the longest line, in characters

// "this stretch: ..." (the first line, as given), then the figures: money in dollars, the result per dollar
// wagered with its 95 % interval (or why there is none), and a table of the bets by the table's names in
// columns of fixed width, at most 78 characters a line.
std::string StretchSummaryText(const RunReport& report, const std::string& stretchLine);

// The table's name of a bet kind: "Pass Line", "Place Six", "Come Odds", "Hard Ten".
std::string KindTableName(int kind);

}  // namespace sim
