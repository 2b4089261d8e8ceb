// Fuzzes the bet dialog's number reader with arbitrary text.
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = CheckNumberInput(std::string(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "fuzz_number: %s\n", fault.c_str());
    __builtin_trap();
  }
  return 0;
}
