// The wall clock in session scripts: comment lines the replay skips, stamped as the game is played, and the
// hours played summed from them.
#pragma once

#include <cstdint>
#include <string>

// The lines of a session are stamped at most this often (seconds): a stamp goes before the first line
// written after that long.
constexpr int64_t kStampEvery = 60;
// The most that the stretch between two stamps counts (seconds): a table left alone longer is not being
// played, and only its first ten minutes count.
constexpr int64_t kIdleCountedAtMost = 600;

// "# started 2026-12-26T08:15:02Z" where the game began to run (the time before it was not played), else
// "# at 2026-12-26T08:16:10Z"; `seconds` since 1970, in UTC.
std::string TimeStampLine(int64_t seconds, bool started);
// The time of a stamp line as TimeStampLine writes it (blanks around it allowed); false for any other line.
bool ReadTimeStamp(const std::string& line, int64_t& seconds, bool& started);

// The time played, from a script's stamps taken in order.
class PlayTime {
 public:
  void Stamp(int64_t seconds, bool started);
  int64_t Seconds() const { return seconds_; }
  // Goes on from `seconds` already played (a checkpoint's), from the last stamp seen.
  void Continue(int64_t seconds) { seconds_ = seconds; }

 private:
  int64_t seconds_ = 0;
  int64_t last_ = -1;  // the stamp before, -1 before the first
};
