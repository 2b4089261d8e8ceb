// Replay scripts: one command a line on the table, one JSON line of the table's state after each.
#include "sim/replay.h"

#include <cstdint>
#include <exception>
#include <ios>
#include <istream>
#include <ostream>
#include <string>

#include "runner/headless_game.h"
#include "session/script_reader.h"
#include "sim/replay_json.h"

namespace sim {

// Stops at the first fault, but the commands before it stay played on the table. faultLine is set
// before each line is checked, so after success it holds the last line's number, and with no lines
// it is left untouched.
bool PlayLines(const std::vector<std::string>& lines, HeadlessGame& table, bool withSound, int64_t& faultLine,
               std::string& fault) {
  table.withSound = withSound;
  for (size_t i = 0; i < lines.size(); ++i) {
    faultLine = int64_t(i) + 1;
    if (lines[i].size() > kMaxScriptLine) {
      fault = "longer than " + std::to_string(kMaxScriptLine) + " bytes";
      return false;
    }
    // Length and encoding are checked before the skip test, so a faulty line is refused even if it
    // would have been skipped.
    if (!IsUtf8(lines[i])) {
      fault = "not valid UTF-8";
      return false;
    }
    if (IsScriptLineSkipped(lines[i])) continue;
    Command command;
    if (!ParseScriptLine(TrimScriptLine(lines[i]), command, fault)) return false;
    table.ClearShown();
    ExecuteCommand(command, table);
  }
  return true;
}

int Replay(std::istream& in, std::ostream& out, std::ostream& err, uint32_t seed,
           const std::shared_ptr<const TableRules>& rules) {
  TableSettings settings;
  settings.rules = rules;
  HeadlessGame table(settings, seed);
  ScriptLineReader reader(in);
  std::string raw;
  for (;;) {
    std::string fault;
    const ScriptLineReader::Result read = reader.Next(raw, fault);
    if (read == ScriptLineReader::End) break;
    const int64_t lineNumber = reader.LineNumber();
    if (read == ScriptLineReader::Fault) {
      // Flushing first puts the results of the earlier commands ahead of the error message when
      // both streams go to one place.
      out.flush();
      err << "zandek-sim: line " << lineNumber << ": " << fault << "\n";
      return 2;
    }
    if (IsScriptLineSkipped(raw)) continue;
    const std::string line = TrimScriptLine(raw);
    Command command;
    std::string error;
    if (!ParseScriptLine(line, command, error)) {
      out.flush();
      err << "zandek-sim: line " << lineNumber << ": " << error << "\n";
      return 2;
    }
    // Must come before the command, so that the winners and messages ReplayLine prints belong to
    // this command alone.
    table.ClearShown();
    ExecuteCommand(command, table);
    out << ReplayLine(lineNumber, line, table);
    out.flush();
  }
  return 0;
}

}  // namespace sim
