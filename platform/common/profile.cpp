// INI files as the game's settings need them, in plain C++ so both platforms and the fuzzer share it.
#include "platform/common/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/common/atomic_file.h"

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// "[name]" gives name; anything else gives false.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

// "key=value" gives key and value; anything else gives false.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !key.empty();
}

// The UTF-8 byte-order mark some editors put at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Drops a byte-order mark from the start of the first line; true when there was one.
bool SkipByteOrderMark(std::string& firstLine) {
  if (firstLine.compare(0, kByteOrderMark.size(), kByteOrderMark) != 0) return false;
  firstLine.erase(0, kByteOrderMark.size());
  return true;
}

// Reads the lines of a regular file, without the byte-order mark (reported in byteOrderMark);
// false when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, bool& byteOrderMark) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (lines.empty()) byteOrderMark = SkipByteOrderMark(line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
}

}  // namespace

int ParseProfileInt(const std::string& text, int defaultValue) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return defaultValue;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 65535) value = 65536;  // stays above the cap however many digits follow
  }
  if (negative) return 0;
  return value > 65535 ? 65535 : int(value);
}

int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key, int defaultValue) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return defaultValue;
  std::ifstream in(path, std::ios::binary);
  if (!in) return defaultValue;
  std::string line;
  bool inSection = false;
  for (bool first = true; std::getline(in, line); first = false) {
    if (first) SkipByteOrderMark(line);
    std::string_view name, k, v;
    if (SectionName(line, name)) {
      inSection = SameText(name, section);
    } else if (inSection && KeyValue(line, k, v) && SameText(k, key)) {
      return ParseProfileInt(std::string(v), defaultValue);
    }
  }
  return defaultValue;
}

namespace {

// Sets key = value in section of lines, keeping every other line: in place when the key is there, else at
// the end of the section, else in a new section at the end.
void SetKey(std::vector<std::string>& lines, const std::string& section, const std::string& key,
            const std::string& value) {
  const std::string entry = key + "=" + value;
  long sectionStart = -1;
  long lastInSection = -1;
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view name, k, v;
    if (SectionName(lines[i], name)) {
      if (inSection) break;
      inSection = SameText(name, section);
      if (inSection) {
        sectionStart = long(i);
        lastInSection = long(i);
      }
    } else if (inSection) {
      if (KeyValue(lines[i], k, v) && SameText(k, key)) {
        lines[i] = entry;
        return;
      }
      if (!Trim(lines[i]).empty()) lastInSection = long(i);
    }
  }
  if (sectionStart >= 0) {
    lines.insert(lines.begin() + lastInSection + 1, entry);
  } else {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  }
}

}  // namespace

FileWriteResult WriteProfileStrings(const std::string& path, const std::string& section,
                                    const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::string> lines;
  bool byteOrderMark = false;  // kept as it was: only the keys' lines change
  std::error_code ec;
  errno = 0;
  if (fs::is_regular_file(path, ec) && !ReadLines(path, lines, byteOrderMark)) {
    // A file that is there but cannot be read is not replaced by one holding only these keys.
    return FileWriteResult{false, errno != 0 ? errno : EIO, true};
  }
  for (const auto& [key, value] : entries) SetKey(lines, section, key, value);
  std::string text = byteOrderMark ? std::string(kByteOrderMark) : std::string();
  for (const std::string& line : lines) text += line + "\n";
  // Written whole beside the old file and renamed over it: a crash leaves the old file or the new.
  return ReplaceFile(path, text);
}

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  return WriteProfileStrings(path, section, {{key, value}}).ok;
}

bool RegularFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
