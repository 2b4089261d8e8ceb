// Runs zandek-sim's main in the test's own process: the words after the program's name, what standard
// input holds, and what it wrote to standard output and standard error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "sim/cli.h"

inline int RunSim(std::vector<std::string> args, const std::string& input, std::string& out, std::string& err) {
  args.insert(args.begin(), "zandek-sim");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::istringstream in(input);
  std::ostringstream o, e;
  const int status = sim::SimMain(int(argv.size()), argv.data(), in, o, e);
  out = o.str();
  err = e.str();
  return status;
}
