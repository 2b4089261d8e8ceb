// The table's commands as script lines: their words, the one writer of their lines, the one executor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/command.h"
#include "model/table_rules.h"

// The command that sets a table's rules, in full.
Command TableCommandOf(const TableRules& rules);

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
  void Line(const std::string& line);
  bool inBeforeLine_ = false;
  ScriptSettings said_;
  int32_t standing_ = 102;  // kWinnerSameBet
};

// How winner dialogs are answered after a "winner" command: the next ones take its answers in turn, and
// the last answer holds after them (same until a command says otherwise).
class WinnerAnswers {
 public:
  void Set(const std::vector<int32_t>& choices);
  int32_t Next();

 private:
  std::vector<int32_t> next_;
  size_t at_ = 0;
  int32_t standing_ = 102;  // kWinnerSameBet
};

// A table a command can be carried out on: the headless tables of zandek-sim and the statistics, the
// window while a script plays, a strategy's run. Each does the act as its own table takes it.
class CommandTable {
 public:
  virtual ~CommandTable() = default;
  // The settings of a config command (by default as a table that never sounds: "sound" is ignored).
  virtual void Config(const Command& command);
  // The rules of a table command, played from the next roll on (by default on the current table).
  virtual void SetRules(const Command& command);
  virtual void Click(int32_t x, int32_t y) = 0;
  // The menu item chosen (a greyed one cannot be: nothing happens); its bet dialog answered with the
  // amount typed and "Take Back Bet" checked when asked, then OK.
  virtual void Menu(int32_t item, const std::string& amount, bool takeBack) = 0;
  // A roll whose last frame shows the faces (1 to 6): see RollDrawsShowing.
  virtual void Roll(int32_t face1, int32_t face2) = 0;
  // How the winner dialogs from here are answered.
  virtual void Winner(const std::vector<int32_t>& choices) = 0;
};

// The rules a table command gives (the classic table for none).
std::shared_ptr<const TableRules> RulesOfCommand(const Command& command);

// The one executor: the command carried out on the table.
void ExecuteCommand(const Command& command, CommandTable& table);
