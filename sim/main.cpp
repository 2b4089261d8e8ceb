// zandek-sim: replay scripts and strategy runs on the game's own code, without a window.
#include <iostream>

#include "sim/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return sim::SimMain(argc, argv, std::cin, std::cout, std::cerr);
}
