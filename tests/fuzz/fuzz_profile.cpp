// Fuzzes the settings file reader and writer with arbitrary file contents.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/fuzz/fuzz_checks.h"

// Runs CheckProfileInput on one temporary file per process and traps on a non-empty fault, which
// the fuzzer sees as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("zandek-fuzz-" + std::to_string(::getpid()) + ".ini")).string();
  const std::string fault = CheckProfileInput(std::string(reinterpret_cast<const char*>(data), size), path);
  // Removed before the check, since the trap ends the process without cleanup.
  std::remove(path.c_str());
  if (!fault.empty()) {
    std::fprintf(stderr, "fuzz_profile: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
