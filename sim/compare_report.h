// zandek-sim's comparison report: each strategy's row, the sessions' chances and each pair's difference,
// as text, as one JSON object, and the money's percentiles after each roll as CSV.
#pragma once

#include <ostream>
#include <string>

#include "sim/compare.h"

namespace sim {

std::string CompareText(const CompareReport& report);
std::string CompareJson(const CompareReport& report);
// The figures of the sessions alone, as text, for one strategy (run's sessions).
std::string SessionText(const CompareReport& report, size_t row);
// The JSON of run's report (`run`, with its speed) and the figures of its sessions (the report's one row).
std::string RunSessionsJson(const CompareReport& report, const RunReport& run);
// "strategy,roll,p10,p50,p90,ruined": one row per strategy and roll, whole numbers but the name.
void WriteMoneyCsv(std::ostream& out, const CompareReport& report);

}  // namespace sim
