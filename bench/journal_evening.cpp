// Writes the journal of a long evening as the window keeps it, and prints how much memory that took.
// Usage: journal_evening ROLLS FILE
// One game on a headless table with the session listening: a $1 Pass Line and a $1 Don't Pass chosen from
// the menu with their amounts typed, and a $1 Field bet clicked with the chip in hand every third roll (a bankroll
// of $60,000 that this loses little of), the lines stamped by a clock that moves a second a roll. The
// session's lines go to FILE as the window's journal takes them: appended roll by roll, and started again
// when a checkpoint lets the lines before the one before it go. Prints one line:
//   journal_evening rolls=R evening_mb=E file_bytes=B peak_mb=M cash=C
// (E: the evening's own lines, as an uncut journal would hold them; B: what the journal holds at the end)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "runner/headless_game.h"
#include "session/journal.h"
#include "session/script_writer.h"
#include "session/session.h"

namespace {

int64_t now = 1798000000;  // 2026-12-23, a second later every roll

long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: journal_evening ROLLS FILE\n");
    return 2;
  }
  const int64_t rolls = std::atoll(argv[1]);
  const std::string path = argv[2];
  TableSettings settings;
  settings.startingCash = 60000;
  HeadlessGame table(settings, 1);
  table.keepWinners = false;
  InstallSession();
  sessionScript.clock = [] { return now; };
  StampSessionStart();
  TellTableEvent(TableEvent::Opened);

  JournalWriter journal;
  const std::string heading = SessionScriptHeading("2026-12-23T08:00:00");
  if (!journal.Start(path, heading + sessionScript.writer.text)) {
    std::fprintf(stderr, "journal_evening: %s\n", journal.Failure().c_str());
    return 1;
  }
  size_t written = sessionScript.writer.text.size();
  int64_t evening = int64_t(heading.size() + written);  // the evening's lines, checkpoints not counted
  uint32_t dice = 12345;
  for (int64_t i = 0; i < rolls; ++i) {
    table.ClearShown();  // the headless table's own note of the messages shown: no part of the window
    if (game.passLineBet == 0 && game.point == 0) table.Menu(kMenuPassLine, "1");
    if (game.dontPassBet == 0 && game.point == 0) table.Menu(kMenuDontPass, "1");
    if (i == 0) table.Click(100, 420);      // a $1 chip in hand
    if (i % 3 == 0) table.Click(190, 320);  // on the Field
    dice = dice * 1103515245u + 12345u;
    const int face1 = int((dice >> 16) % 6) + 1;
    dice = dice * 1103515245u + 12345u;
    table.Roll(face1, int((dice >> 16) % 6) + 1);
    ++now;
    const std::string& text = sessionScript.writer.text;
    evening += int64_t(text.size() - written);  // the lines of this roll
    if (WriteCheckpointWhenDue())
      journal.Start(path, heading + text);
    else
      journal.AppendLines(std::string_view(text).substr(written), false);
    written = text.size();
    if (!journal.Failure().empty()) {
      std::fprintf(stderr, "journal_evening: %s\n", journal.Failure().c_str());
      return 1;
    }
  }
  journal.Sync();
  journal.Close();
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::printf("journal_evening rolls=%lld evening_mb=%.1f file_bytes=%lld peak_mb=%.0f cash=%d\n",
              static_cast<long long>(rolls), double(evening) / 1e6, static_cast<long long>(file.tellg()),
              double(PeakKilobytes()) / 1024, game.cash);
  RemoveSession();
  return 0;
}
