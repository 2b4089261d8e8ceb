// A strategy run written down as a replay script (run --record FILE).
#include "sim/record.h"

#include <ostream>

namespace sim {

namespace {

const char* ChoiceWord(WinnerChoice c) {
  return c == WinnerChoice::Parlay ? "parlay" : c == WinnerChoice::Same ? "same" : "takedown";
}

}  // namespace

void RunRecorder::Start(const TableSettings& settings, WinnerChoice winner) {
  out_ << "# a zandek-sim run, as a replay script\n"
       << "config cash=" << settings.startingCash << " minimum=" << settings.minimumBet
       << " odds=" << int(settings.oddsMultiple) << " working=" << int(settings.betsWorkOnComeOut) << "\nmenu 1\n";
  current_ = winner;
  if (winner != WinnerChoice::Same) out_ << "winner " << ChoiceWord(winner) << '\n';
}

void RunRecorder::Bet(int item, int32_t amount, bool takeBack) {
  if (takeBack)
    out_ << "menu " << item << " takeback\n";
  else
    out_ << "menu " << item << " amount=" << amount << '\n';
}

void RunRecorder::TopUp(int64_t dollars) {
  out_ << "# cash " << (dollars >= 0 ? "topped up by " : "banked: ") << (dollars >= 0 ? dollars : -dollars)
       << " outside the game here; the replay's cash differs from here on\n";
}

void RunRecorder::Roll(const std::vector<WinnerChoice>& answers, int face1, int face2) {
  bool same = true;
  for (WinnerChoice c : answers) same = same && c == current_;
  if (!same) {
    // Each dialog of the roll in turn; the last answer then holds for the dialogs after them.
    out_ << "winner";
    for (WinnerChoice c : answers) out_ << ' ' << ChoiceWord(c);
    out_ << '\n';
    current_ = answers.back();
  }
  out_ << "roll " << face1 << ' ' << face2 << '\n';
}

}  // namespace sim
