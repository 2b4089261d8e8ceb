// zandek-sim: replay scripts and strategy runs on the game's own code, without a window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "sim/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int status = sim::SimMain(argc, argv, std::cin, std::cout, std::cerr);
  // Output that did not reach its file (a full disk, a closed pipe) is a failed run, whatever it printed.
  errno = 0;
  std::cout.flush();
  bool written = bool(std::cout);
  int error = errno;
  if (!written && error == 0) {
    // The stream keeps no reason: one more byte written straight to the file tells it (ENOSPC, EIO...).
    if (::write(STDOUT_FILENO, "\n", 1) < 0) error = errno;
  }
  if (std::fflush(stdout) != 0 && written) {
    written = false;
    error = errno;
  }
  if (std::fclose(stdout) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::cerr << "zandek-sim: cannot write the output: " << (error != 0 ? std::strerror(error) : "write error") << "\n";
    return 2;
  }
  return status;
}
