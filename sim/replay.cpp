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

// The longest script line read, newline not counted.
constexpr size_t kMaxLine = 64 * 1024;

enum class LineRead { Line, End, Fault };

// One line without its newline (the last may lack one). A line longer than kMaxLine, or a script the
// system cannot read (a folder, a read error), is a fault with what is wrong; nothing past the limit is
// kept, so an endless line costs no memory.
LineRead ReadLine(std::istream& in, std::string& line, std::string& fault) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return LineRead::End;
  bool any = false;
  try {
    for (;;) {
      const int c = buffer->sbumpc();
      if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
      any = true;
      if (c == '\n') return LineRead::Line;
      if (line.size() == kMaxLine) {
        fault = "longer than " + std::to_string(kMaxLine) + " bytes";
        return LineRead::Fault;
      }
      line.push_back(char(c));
    }
  } catch (const std::ios_base::failure& e) {
    fault = "cannot read the script: " + e.code().message();
  } catch (const std::exception& e) {
    fault = std::string("cannot read the script: ") + e.what();
  }
  return LineRead::Fault;
}

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no cut sequences, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) low = 0xA0;   // overlong below U+0800
      if (c == 0xED) high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) low = 0x90;   // overlong below U+10000
      if (c == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    if (n - i <= size_t(more)) return false;  // cut short
    for (int k = 1; k <= more; ++k) {
      const unsigned char b = static_cast<unsigned char>(s[i + size_t(k)]);
      if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return false;
    }
    i += size_t(more) + 1;
  }
  return true;
}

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
    if (lines[i].size() > kMaxLine) {
      fault = "longer than " + std::to_string(kMaxLine) + " bytes";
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
  std::string raw;
  int64_t lineNumber = 0;
  for (;;) {
    std::string fault;
    const LineRead read = ReadLine(in, raw, fault);
    if (read == LineRead::End) break;
    ++lineNumber;
    if (read == LineRead::Line && !IsUtf8(raw)) fault = "not valid UTF-8";
    if (!fault.empty()) {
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
