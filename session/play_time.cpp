// Stamps of the wall clock in session scripts, written and read in UTC, and the time played between them.
#include "session/play_time.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Writes clock times as comment lines, reads them back, and sums the time between them. Writer and
// reader share these two prefixes, and the prefix tells a start, which opens a new stretch, from a
// stamp that continues one.
constexpr const char* kStarted = "# started ";
constexpr const char* kAt = "# at ";

}  // namespace

std::string TimeStampLine(int64_t seconds, bool started) {
  const std::time_t t = std::time_t(seconds);
  std::tm utc{};
  char when[32] = "";
  // A time gmtime_r cannot express leaves the text empty, and ReadTimeStamp refuses such a line.
  if (gmtime_r(&t, &utc) != nullptr) std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return std::string(started ? kStarted : kAt) + when;
}

bool ReadTimeStamp(const std::string& line, int64_t& seconds, bool& started) {
  const size_t first = line.find_first_not_of(" \t\r");
  const size_t last = line.find_last_not_of(" \t\r");
  if (first == std::string::npos) return false;
  const std::string text = line.substr(first, last - first + 1);
  std::string rest;
  if (text.rfind(kStarted, 0) == 0) {
    started = true;
    rest = text.substr(std::char_traits<char>::length(kStarted));
  } else if (text.rfind(kAt, 0) == 0) {
    started = false;
    rest = text.substr(std::char_traits<char>::length(kAt));
  } else {
    return false;
  }
  std::tm utc{};
  char zone = 0, after = 0;
  // Seven conversions are six numbers and the zone; an eighth means something follows it, as in
  // "2026-12-26T08:15:2ZZ", which is also 20 characters long.
  if (rest.size() != 20 || std::sscanf(rest.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%c", &utc.tm_year, &utc.tm_mon,
                                       &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &zone, &after) != 7)
    return false;
  if (zone != 'Z' || utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 ||
      utc.tm_min > 59 || utc.tm_sec > 60)
    return false;
  // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  seconds = int64_t(timegm(&utc));
  return true;
}

// A start at 100 and stamps at 160 and 1000 give 60 + 600 = 660, the second stretch of 840 being
// capped.
void PlayTime::Stamp(int64_t seconds, bool started) {
  // A clock set back counts nothing, and the next stretch is measured from the later time.
  if (!started && last_ >= 0 && seconds > last_) seconds_ += std::min(seconds - last_, kIdleCountedAtMost);
  last_ = started ? seconds : std::max(last_, seconds);
}
