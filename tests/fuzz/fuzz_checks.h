// What the fuzz targets and their regression test check for one input: "" when every property holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "betting/betting.h"
#include "platform/common/profile.h"

// The settings file reader and writer over a file holding `bytes` at `path`: every value read lies in
// 0..65535, writing one key succeeds, reads back, and leaves every other key reading as before.
inline std::string CheckProfileInput(const std::string& bytes, const std::string& path) {
  const int parsed = ParseProfileInt(bytes, -7);
  if (parsed != -7 && (parsed < 0 || parsed > 65535)) return "ParseProfileInt gave " + std::to_string(parsed);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) return "cannot write " + path;
  }
  const char* const keys[] = {"Cash", "Odds", "Minimum", "Working", "Sound"};
  int before[5];
  for (int i = 0; i < 5; ++i) {
    before[i] = ReadProfileInt(path, "Zandek!", keys[i], -1);
    if (before[i] < -1 || before[i] > 65535) return std::string(keys[i]) + " read as " + std::to_string(before[i]);
  }
  if (!WriteProfileString(path, "Zandek!", "Odds", "3")) return "writing Odds failed";
  for (int i = 0; i < 5; ++i) {
    const int after = ReadProfileInt(path, "Zandek!", keys[i], -1);
    const int expected = i == 1 ? 3 : before[i];
    if (after != expected)
      return std::string(keys[i]) + " reads " + std::to_string(after) + " after writing Odds, not " +
             std::to_string(expected);
  }
  return "";
}

// The bet dialog's number reader: blanks in front change nothing, a minus sign in front of a number
// negates it (but for the clamp at the top), and a plain decimal of at most 15 digits reads as the
// standard library's conversion cut toward zero and clamped to the signed 32-bit range.
inline std::string CheckNumberInput(const std::string& text) {
  const int32_t value = ReadNumber(text);
  if (ReadNumber(" \t" + text) != value) return "leading blanks changed the value";
  const bool startsWithNumber =
      !text.empty() && ((text[0] >= '0' && text[0] <= '9') || (text[0] == '.' && text.size() > 1));
  if (startsWithNumber && value != std::numeric_limits<int32_t>::max()) {
    const int32_t negated = ReadNumber("-" + text);
    if (int64_t(negated) != -int64_t(value))
      return "-text reads " + std::to_string(negated) + " for " + std::to_string(value);
  }
  int digits = 0, points = 0;
  bool plain = !text.empty();
  for (size_t i = 0; i < text.size() && plain; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else if (!(i == 0 && (c == '-' || c == '+'))) {
      plain = false;
    }
  }
  if (plain && digits >= 1 && digits <= 15 && points <= 1) {
    const double exact = std::trunc(std::strtod(text.c_str(), nullptr));
    const double clamped = exact > 2147483647.0 ? 2147483647.0 : exact < -2147483648.0 ? -2147483648.0 : exact;
    if (double(value) != clamped) return "read " + std::to_string(value) + ", not " + std::to_string(int64_t(clamped));
  }
  return "";
}
