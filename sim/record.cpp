// A strategy run written down as a replay script (run --record FILE).
#include "sim/record.h"

#include <ostream>
#include <string>

#include "model/dialogs.h"
#include "model/menu_items.h"

namespace sim {

// Any choice other than Parlay or Same falls through to the take-all button.
int32_t WinnerButton(WinnerChoice choice) {
  return choice == WinnerChoice::Parlay ? kWinnerParlay
         : choice == WinnerChoice::Same ? kWinnerSameBet
                                        : kWinnerTakeAll;
}

// The writer gathers text, so it is emptied after each hand-over; otherwise the next command would
// write the earlier lines again. The stream itself is not flushed here.
void RunRecorder::Flush() {
  out_ << writer_.text;
  writer_.text.clear();
}

void RunRecorder::Start(const TableSettings& settings, WinnerChoice winner) {
  writer_.Comment("a zandek-sim run, as a replay script");
  // The simulator never sounds: its settings say no "sound".
  writer_.Settings(ScriptSettings{settings.startingCash, settings.minimumBet, settings.oddsMultiple,
                                  settings.betsWorkOnComeOut, -1, settings.rules});
  writer_.Write(Command::MenuItem(kMenuNew));
  // Same gets no line, so a recorded script without a winner line stands for Same.
  if (winner != WinnerChoice::Same) writer_.Winner({WinnerButton(winner)});
  Flush();
}

void RunRecorder::Write(const Command& command) {
  writer_.Write(command);
  Flush();
}

// The sign chooses the wording and the amount is printed without it: -250 gives "cash banked:
// 250", while 0 counts as topped up.
void RunRecorder::TopUp(int64_t dollars) {
  writer_.Comment(std::string("cash ") + (dollars >= 0 ? "topped up by " : "banked: ") +
                  std::to_string(dollars >= 0 ? dollars : -dollars) +
                  " outside the game here; the replay's cash differs from here on");
  Flush();
}

void RunRecorder::Roll(const std::vector<int32_t>& answers, int face1, int face2) {
  writer_.Roll(answers, face1, face2);
  Flush();
}

}  // namespace sim
