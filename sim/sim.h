// zandek-sim's command line, and every module of the simulator for the files that use them all.
#pragma once

#include <iosfwd>
#include <string>

#include "sim/replay.h"
#include "sim/report.h"
#include "sim/run.h"
#include "sim/stats.h"
#include "sim/strategy.h"
#include "sim/table.h"

namespace sim {

std::string HelpText();
// zandek-sim's command line; returns the exit status.
int SimMain(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace sim
