// Fuzzes the settings file reader and writer with arbitrary file contents.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("zandek-fuzz-" + std::to_string(::getpid()) + ".ini")).string();
  const std::string text(reinterpret_cast<const char*>(data), size);
  ParseProfileInt(text, 7);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  for (const char* key : {"Cash", "Odds", "Minimum", "Working", "Sound"}) {
    const int value = ReadProfileInt(path, "Zandek!", key, 100);
    if (value < 0 || value > 65535) __builtin_trap();
  }
  WriteProfileString(path, "Zandek!", "Cash", "1000");
  if (ReadProfileInt(path, "Zandek!", "Cash", 5) != 1000) __builtin_trap();
  std::remove(path.c_str());
  return 0;
}
