// zandek-sim's run report: the figures of a run as text for a person or as one JSON object.
#pragma once

#include <string>

#include "sim/run.h"

namespace sim {

std::string ReportText(const RunReport& report);
std::string ReportJson(const RunReport& report);

}  // namespace sim
