// zandek-sim's command line: the sub-commands replay and run, their help, and the exit statuses.
#pragma once

#include <iosfwd>
#include <string>

namespace sim {

// The help of the program ("" or an unknown name) or of one sub-command ("replay", "run").
std::string HelpText(const std::string& command = "");
// zandek-sim's command line; returns the exit status: 0, or 2 for a command line or a script it refuses.
int SimMain(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace sim
