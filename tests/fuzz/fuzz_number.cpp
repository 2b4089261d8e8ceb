// Fuzzes the bet dialog's number reader with arbitrary text.
#include <cstdint>
#include <string>

#include "betting/betting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadNumber(text);
  return 0;
}
