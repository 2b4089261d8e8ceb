// Replay scripts: one command a line on the table, one JSON line of the table's state after each.
#include "sim/replay.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <ios>
#include <istream>
#include <ostream>
#include <string>

#include "model/dialogs.h"
#include "session/script_reader.h"
#include "sim/replay_json.h"
#include "sim/table.h"

namespace sim {

namespace {

// A winner answer of a script: its dialog's button as the simulator's choice.
WinnerChoice ChoiceOfButton(int32_t button) {
  return button == kWinnerParlay    ? WinnerChoice::Parlay
         : button == kWinnerSameBet ? WinnerChoice::Same
                                    : WinnerChoice::TakeDown;
}

void Execute(const ScriptCommand& c, Table& table, std::deque<WinnerChoice>& nextAnswers, bool withSound = false) {
  switch (c.kind) {
    case ScriptCommand::Config:
      ApplyScriptConfig(c, withSound);  // "sound" is accepted and ignored unless asked: the simulator never sounds
      break;
    case ScriptCommand::Click:
      table.Click(int(c.a), int(c.b));
      break;
    case ScriptCommand::Menu:
      table.Menu(int(c.a), c.amount, c.takeBack);
      break;
    case ScriptCommand::Roll:
      table.Roll(int(c.a), int(c.b));
      break;
    case ScriptCommand::Winner:
      // Several answers: the next winner dialogs take them in turn, and the last one holds after them.
      table.winnerChoice = ChoiceOfButton(c.choices.back());
      nextAnswers.clear();
      for (size_t i = 0; i + 1 < c.choices.size(); ++i) nextAnswers.push_back(ChoiceOfButton(c.choices[i]));
      if (!nextAnswers.empty() && !table.chooseWinner)
        table.chooseWinner = [&table, &nextAnswers](const WinnerShown&) {
          if (nextAnswers.empty()) return table.winnerChoice;
          const WinnerChoice next = nextAnswers.front();
          nextAnswers.pop_front();
          return next;
        };
      break;
  }
}

}  // namespace

bool PlayLines(const std::vector<std::string>& lines, Table& table, bool withSound, int64_t& faultLine,
               std::string& fault) {
  std::deque<WinnerChoice> nextAnswers;
  for (size_t i = 0; i < lines.size(); ++i) {
    faultLine = int64_t(i) + 1;
    if (lines[i].size() > kMaxScriptLine) {
      fault = "longer than " + std::to_string(kMaxScriptLine) + " bytes";
      return false;
    }
    if (!IsUtf8(lines[i])) {
      fault = "not valid UTF-8";
      return false;
    }
    if (IsScriptLineSkipped(lines[i])) continue;
    ScriptCommand command;
    if (!ParseScriptLine(TrimScriptLine(lines[i]), command, fault)) return false;
    table.ClearShown();
    Execute(command, table, nextAnswers, withSound);
  }
  return true;
}

int Replay(std::istream& in, std::ostream& out, std::ostream& err, uint32_t seed) {
  Table table(TableSettings{}, seed);
  std::deque<WinnerChoice> nextAnswers;
  ScriptLineReader reader(in);
  std::string raw;
  for (;;) {
    std::string fault;
    const ScriptLineReader::Result read = reader.Next(raw, fault);
    if (read == ScriptLineReader::End) break;
    const int64_t lineNumber = reader.LineNumber();
    if (read == ScriptLineReader::Fault) {
      out.flush();
      err << "zandek-sim: line " << lineNumber << ": " << fault << "\n";
      return 2;
    }
    if (IsScriptLineSkipped(raw)) continue;
    const std::string line = TrimScriptLine(raw);
    ScriptCommand command;
    std::string error;
    if (!ParseScriptLine(line, command, error)) {
      out.flush();
      err << "zandek-sim: line " << lineNumber << ": " << error << "\n";
      return 2;
    }
    table.ClearShown();
    Execute(command, table, nextAnswers);
    out << ReplayLine(lineNumber, line, table);
    out.flush();
  }
  return 0;
}

}  // namespace sim
