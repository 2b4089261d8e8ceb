// The table's commands as script lines: their words and the one writer of their lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/command.h"
#include "model/table_rules.h"
#include "runner/commands.h"

// The command that sets a table's rules, in full; the one that sets the table and its session's totals as a
// checkpoint says.
Command TableCommandOf(const TableRules& rules);
Command CheckpointCommandOf(const TableCheckpoint& checkpoint);

// The longest script line, newline not counted.
constexpr size_t kMaxScriptLine = 64 * 1024;

// The word of a winner dialog's answer: "parlay", "same" or "takedown" (any other button reads "same").
const char* WinnerWord(int32_t button);

// The command's line as a script says it, without its newline: the words every reader reads back.
std::string ScriptLine(const Command& command);

// The settings a script's config lines say; -1 is a setting not said (yet, or never: a table without
// sound never says "sound").
struct ScriptSettings {
  int32_t cash = -1, minimum = -1, odds = -1, working = -1, sound = -1;
  std::shared_ptr<const TableRules> rules;  // the table's rules; null: not said (the classic table)
};

// The one writer of script lines (Save Session As, the session journal, zandek-sim run --record): the lines
// go to `text`, each with its newline; a writer into a stream takes them out as they come.
class ScriptWriter {
 public:
  std::string text;
  int64_t lines = 0;
  // Of the lines written so far, the rolls and the lines of play (neither a setting, nor a new game, nor a
  // comment): what a keeper of the lines asks of them, counted as each is written, never read back.
  int64_t rolls = 0, plays = 0;
  // Called before each line is written, with the writer (the session's wall-clock stamps); a line it
  // writes itself is not preceded by another call.
  void (*beforeLine)(ScriptWriter&) = nullptr;

  void Write(const Command& command);
  void Comment(const std::string& words);  // "# " and the words
  // A config line for every setting that differs from what the lines have said (none if none does); a
  // setting of -1 in `now` is not said.
  void Settings(const ScriptSettings& now);
  ScriptSettings& Said() { return said_; }
  // A "winner" line: the dialogs after it are answered so.
  void Winner(const std::vector<int32_t>& choices);
  // A roll as it settled: the answers its winner dialogs were given, in turn (a "winner" line when they
  // are not all the standing answer: one word if they were all alike), then "roll D1 D2".
  void Roll(const std::vector<int32_t>& answers, int face1, int face2);
  int32_t StandingAnswer() const { return standing_; }

 private:
  enum class Kind : uint8_t { Comment, Setting, NewGame, Roll, Play };
  void Line(const std::string& line, Kind kind);
  bool inBeforeLine_ = false;
  ScriptSettings said_;
  int32_t standing_ = 102;  // kWinnerSameBet
};
