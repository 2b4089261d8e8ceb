// The commands of the table as script lines: their words, and the one writer of their lines.
#include "session/script_command.h"

#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "session/checkpoint.h"
#include "session/script_reader.h"

// Turns commands into script lines and keeps the growing text of a script. ScriptLine gives the
// bare line, and the ScriptWriter methods end in Line, which appends it with a newline and counts
// it by kind. The writer remembers what its lines have already told a reader, the settings in
// said_ and the winner answer in standing_, so Settings and Roll repeat those only when they
// differ. The parser compares its input with WinnerWord and ScriptLine, so a word changed here
// changes what can be read as well.
const char* WinnerWord(int32_t button) {
  return button == kWinnerParlay ? "parlay" : button == kWinnerTakeAll ? "takedown" : "same";
}

std::string ScriptLine(const Command& c) {
  std::string line;
  switch (c.kind) {
    case Command::Config:
      line = "config";
      for (const auto& [key, value] : c.config) line += " " + key + "=" + std::to_string(value);
      break;
    case Command::Click:
      line = "click " + std::to_string(c.x) + " " + std::to_string(c.y);
      break;
    case Command::Menu:
      // The Action menu's items have words of their own.
      if (c.item == kMenuUndo) return "undo";
      if (c.item == kMenuRedo) return "redo";
      if (c.item == kMenuBetAgain) return "again";
      line = "menu " + std::to_string(c.item);
      if (!c.amount.empty()) line += " amount=" + c.amount;
      if (c.takeBack) line += " takeback";
      break;
    case Command::Roll:
      line = "roll " + std::to_string(c.face1) + " " + std::to_string(c.face2);
      break;
    case Command::Winner:
      line = "winner";
      for (int32_t choice : c.choices) line += std::string(" ") + WinnerWord(choice);
      break;
    case Command::Checkpoint:
      // The command must hold a checkpoint: the pointer is followed without a test.
      line = CheckpointLine(*c.checkpoint);
      break;
    case Command::Table: {
      // The rule file's lines on one line, each after " | ".
      line = "table";
      size_t at = 0;
      bool first = true;
      while (at < c.rules.size()) {
        size_t end = c.rules.find('\n', at);
        if (end == std::string::npos) end = c.rules.size();
        // Blank rule lines are dropped: "a\n\nb\n" becomes "table a | b", and empty rules leave
        // the bare word "table".
        if (end > at) {
          line += (first ? " " : " | ") + c.rules.substr(at, end - at);
          first = false;
        }
        at = end + 1;
      }
      break;
    }
  }
  return line;
}

void ScriptWriter::Line(const std::string& line, Kind kind) {
  // The hook writes through this same method; the flag keeps its lines from calling the hook again
  // without end.
  if (beforeLine != nullptr && !inBeforeLine_) {
    inBeforeLine_ = true;
    beforeLine(*this);
    inBeforeLine_ = false;
  }
  text += line;
  text += '\n';
  ++lines;
  // A roll counts twice, once in rolls and once in plays.
  if (kind == Kind::Roll) ++rolls;
  if (kind == Kind::Roll || kind == Kind::Play) ++plays;
}

void ScriptWriter::Write(const Command& command) {
  // Winner lines go through Winner so that standing_ follows them; written straight to Line, the
  // next Roll would compare with a stale answer.
  if (command.kind == Command::Winner) {
    Winner(command.choices);
    return;
  }
  Kind kind = Kind::Play;
  if (command.kind == Command::Config) kind = Kind::Setting;
  if (command.kind == Command::Roll) kind = Kind::Roll;
  if (command.kind == Command::Menu && command.item == kMenuNew && command.amount.empty() && !command.takeBack)
    kind = Kind::NewGame;
  Line(ScriptLine(command), kind);
}

void ScriptWriter::Comment(const std::string& words) {
  Line("# " + words, Kind::Comment);
}

void ScriptWriter::Settings(const ScriptSettings& now) {
  Command c;
  auto key = [&c](const char* name, int32_t& said, int32_t value) {
    if (value == -1 || said == value) return;
    said = value;
    c.config.emplace_back(name, value);
  };
  key("cash", said_.cash, now.cash);
  key("minimum", said_.minimum, now.minimum);
  key("odds", said_.odds, now.odds);
  key("working", said_.working, now.working);
  key("sound", said_.sound, now.sound);
  if (!c.config.empty()) Line(ScriptLine(c), Kind::Setting);
  // A table other than the one the lines have said, in full: the classic table when they have said none.
  if (now.rules != nullptr && now.rules != said_.rules) {
    // Pointers are compared first, then the written text, so an equal table held in another object
    // adds no line. said_.rules moves on even then, which spares the text comparison next time.
    const std::shared_ptr<const TableRules> before = said_.rules != nullptr ? said_.rules : ClassicRules();
    said_.rules = now.rules;
    if (WriteTableRules(*before) != WriteTableRules(*now.rules))
      Line(ScriptLine(TableCommandOf(*now.rules)), Kind::Play);
  }
}

void ScriptWriter::Winner(const std::vector<int32_t>& choices) {
  if (choices.empty()) return;
  Line(ScriptLine(Command::WinnerAnswers(choices)), Kind::Play);
  // The last word stands for later dialogs: after "winner same parlay", a roll answered with
  // parlay alone needs no new line.
  standing_ = choices.back();
}

void ScriptWriter::Roll(const std::vector<int32_t>& answers, int face1, int face2) {
  bool alike = true;
  for (int32_t c : answers) alike = alike && c == answers.front();
  // Starting from "same", the answers {parlay, parlay} give "winner parlay" before the roll; mixed
  // answers are written in full, in turn.
  if (!answers.empty() && (!alike || answers.front() != standing_)) {
    if (alike)
      Winner({answers.front()});
    else
      Winner(answers);
  }
  Line(ScriptLine(Command::RollShowing(face1, face2)), Kind::Roll);
}

Command TableCommandOf(const TableRules& rules) {
  Command c;
  c.kind = Command::Table;
  // The classic table leaves the rules empty, which the parser accepts as a bare "table".
  if (!rules.IsClassic()) c.rules = WriteTableRules(rules);
  return c;
}

Command CheckpointCommandOf(const TableCheckpoint& checkpoint) {
  Command c;
  c.kind = Command::Checkpoint;
  // The command owns a copy, so the caller's checkpoint may change or go afterwards.
  c.checkpoint = std::make_shared<const TableCheckpoint>(checkpoint);
  return c;
}

// A command table's checkpoint, by default the current table's and its session's (the session keeps them).
void CommandTable::Checkpoint(const TableCheckpoint& checkpoint) {
  PutCheckpoint(checkpoint);
}
