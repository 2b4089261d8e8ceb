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

// The file a write must replace: path with its symbolic links followed (relative ones from the
// folder of the link), so that the link stays and its target gets the new contents. The target
// need not exist yet. False for a loop or a chain too long to follow.
bool FollowLinks(fs::path& file) {
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return true;
    if (hops == 40) return false;  // the kernel's own limit
    fs::path target = fs::read_symlink(file, ec);
    if (ec) return false;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
}

// Writes all of bytes to fd; false on any error.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// Writes the lines to a new file at temp, with mode's permission bits when mode is not 0, and
// flushes it to the disk. False (and no file left) when any step fails.
bool WriteNewFile(const fs::path& temp, bool byteOrderMark, const std::vector<std::string>& lines, mode_t mode) {
  ::unlink(temp.c_str());  // a stale temporary file of an earlier game with the same process id
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = mode == 0 || ::fchmod(fd, mode) == 0;
  std::string buffer;
  if (byteOrderMark) buffer = kByteOrderMark;
  for (size_t i = 0; ok && i < lines.size(); ++i) {
    buffer += lines[i];
    buffer += '\n';
    if (buffer.size() >= (1 << 16) || i + 1 == lines.size()) {
      ok = WriteAll(fd, buffer);
      buffer.clear();
    }
  }
  if (ok && !buffer.empty()) ok = WriteAll(fd, buffer);
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// Flushes a folder's entries (a rename just made in it) to the disk.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the new file is in place either way; nothing to undo if this fails
  ::close(fd);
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

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  std::error_code ec;
  fs::path file(path);
  if (!FollowLinks(file)) return false;
  if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) return false;
  std::vector<std::string> lines;
  bool byteOrderMark = false;  // kept as it was: only the one line changes
  mode_t mode = 0;             // the old file's permission bits; a new file gets the usual ones
  if (fs::exists(file, ec)) {
    if (!ReadLines(file.string(), lines, byteOrderMark)) return false;
    struct stat old;
    if (::stat(file.c_str(), &old) != 0) return false;
    mode = old.st_mode & 07777;
  }

  const std::string entry = key + "=" + value;
  long sectionStart = -1;
  long lastInSection = -1;
  bool done = false;
  bool inSection = false;
  for (size_t i = 0; i < lines.size() && !done; ++i) {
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
        done = true;
      } else if (!Trim(lines[i]).empty()) {
        lastInSection = long(i);
      }
    }
  }
  if (!done) {
    if (sectionStart >= 0) {
      lines.insert(lines.begin() + lastInSection + 1, entry);
    } else {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
      lines.push_back("[" + section + "]");
      lines.push_back(entry);
    }
  }

  // The new file is complete on the disk before it takes the old one's name, and the rename is on
  // the disk before the write reports success: a crash leaves the old file or the new, never half.
  fs::path folder = file.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return false;
  }
  fs::path temp = file;
  temp += ".tmp" + std::to_string(::getpid());
  if (!WriteNewFile(temp, byteOrderMark, lines, mode)) return false;
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool RegularFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
