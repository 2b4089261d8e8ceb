// The session script writer: turns the table's events into script lines as they happen.
#include "session/script_writer.h"

#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/version.h"
#include "session/checkpoint.h"
#include "session/play_time.h"
#include "session/script_reader.h"

namespace {

// With a clock, a line is stamped with the time when the game began to run again, and when the last
// stamp is a minute old or more (or is later than now: the clock was set back).
void Stamp(ScriptWriter& writer) {
  SessionScript& s = sessionScript;
  if (s.clock == nullptr) return;
  const int64_t now = s.clock();
  auto put = [&writer](const std::string& line) { writer.Comment(line.substr(2)); };  // its words after "# "
  if (s.startedAt >= 0) {
    put(TimeStampLine(s.startedAt, true));
    s.played.Stamp(s.startedAt, true);
    s.lastStamp = s.startedAt;
    s.startedAt = -1;
  }
  if (s.lastStamp < 0 || now - s.lastStamp >= kStampEvery || now < s.lastStamp) {
    put(TimeStampLine(now, false));
    s.played.Stamp(now, false);
    s.lastStamp = now;
  }
}

// A new game, written as the command that started it is carried out (New) or answered (Configure, a
// table chosen). Its time counts from now.
void ScriptNewGame() {
  SessionScript& s = sessionScript;
  s.played = PlayTime{};
  if (s.clock != nullptr) s.played.Stamp(s.clock(), false);
  s.writer.Write(Command::MenuItem(kMenuNew));
}

// The table's rules as they stand, once a table command has set them (a script's or the journal's "table"
// line, a table chosen).
void ScriptTableRules() {
  ScriptSettings rules;
  rules.rules = CurrentTable().rules;
  sessionScript.writer.Settings(rules);
}

bool IsBetItem(int32_t item) {
  return item >= kMenuPassLine && item <= kMenuLastOdds;
}

}  // namespace

ScriptSettings TableScriptSettings() {
  return ScriptSettings{game.startingCash,      game.minimumBet, game.oddsMultiple,
                        game.betsWorkOnComeOut, game.soundOn,    CurrentTable().rules};
}

void StartSessionScript() {
  SessionScript& s = sessionScript;
  const auto clock = s.clock;
  const int64_t startedAt = s.startedAt;
  const int64_t starts = s.starts;
  const int64_t every = s.checkpointEvery;
  const int64_t cuts = s.cuts;
  s = SessionScript{};
  s.clock = clock;
  s.startedAt = startedAt;
  s.starts = starts + 1;
  s.checkpointEvery = every;
  s.cuts = cuts;
  s.writer.beforeLine = Stamp;
  // The reader starts from the default settings; say every one, then start its table over with them
  // (its cash comes from the starting cash at a new game).
  s.writer.Settings(TableScriptSettings());
  s.writer.Write(Command::MenuItem(kMenuNew));
}

void StampSessionStart() {
  SessionScript& s = sessionScript;
  s.startedAt = s.clock != nullptr ? s.clock() : -1;
  s.lastStamp = -1;
}

void ScriptTableEvent(TableEvent event, int32_t, int32_t) {
  switch (event) {
    case TableEvent::Opened:
      StartSessionScript();
      break;
    case TableEvent::Click:
    case TableEvent::Menu:
    case TableEvent::NewGame:
      break;  // written as the executor carries the command out, or as its answer is given
    case TableEvent::DiceLanded:
      break;  // the roll is written once it has settled, with the answers it needed
  }
}

void ScriptAnswered(const Command& answered) {
  // Each answer its own line: a refused amount brings the dialog back, and a replay, which leaves the
  // dialog when it comes back, chooses the item anew for the next answer.
  if (answered.kind == Command::Menu && IsBetItem(answered.item)) sessionScript.writer.Write(answered);
  // Configure's dialog and a table chosen end in a new game, a table chosen at its rules.
  if (answered.kind == Command::Table) ScriptTableRules();
  if ((answered.kind == Command::Menu && answered.item == kMenuConfigure) || answered.kind == Command::Table)
    ScriptNewGame();
  // A winner dialog's answer goes with the roll it settles, once it has settled.
  if (answered.kind == Command::Winner && !answered.choices.empty())
    sessionScript.rollChoices.push_back(answered.choices.front());
}

void ScriptCarriedOut(const Command& c) {
  SessionScript& s = sessionScript;
  if (c.kind == Command::Config) {
    // The settings as the table took them (the configuration dialog, Retrieve Config, a script's line).
    ScriptSettings took;
    for (const auto& [key, value] : c.config) {
      if (key == "cash") took.cash = int32_t(value);
      if (key == "minimum") took.minimum = int32_t(value);
      if (key == "odds") took.odds = int32_t(value);
      if (key == "working") took.working = int32_t(value);
      if (key == "sound") took.sound = int32_t(value);
    }
    s.writer.Settings(took);
    return;
  }
  if (c.kind == Command::Table) {
    ScriptTableRules();
    return;
  }
  if (c.kind == Command::Click) {
    s.writer.Write(Command::ClickAt(c.x, c.y));
    return;
  }
  if (c.kind != Command::Menu) return;  // a roll is written once it has settled, with the answers it needed
  const int32_t item = c.item;
  if (item == kMenuAllBetsOff || item == kMenuAllBetsDown || item == kMenuUndo || item == kMenuRedo ||
      item == kMenuBetAgain)
    s.writer.Write(Command::MenuItem(item));
  if (item == kMenuNew) ScriptNewGame();
  if (item == kMenuBetsWorkOnCome) {
    s.writer.Write(Command::MenuItem(item));
    int32_t& working = s.writer.Said().working;
    working = working == 1 ? 0 : 1;  // the item turns the flag over
  }
  // Configure writes its new game when its dialog is answered; a roll is written when it has settled; the
  // rest change nothing a script can see.
}

void ScriptRollSettled() {
  SessionScript& s = sessionScript;
  s.writer.Roll(s.rollChoices, game.die1 + 1, game.die2 + 1);
  s.rollChoices.clear();
  ++s.rollsSinceCheckpoint;
}

bool WriteCheckpointWhenDue() {
  SessionScript& s = sessionScript;
  if (s.checkpointEvery <= 0 || s.rollsSinceCheckpoint < s.checkpointEvery) return false;
  s.rollsSinceCheckpoint = 0;
  const Command checkpoint = CheckpointCommandOf(TakeCheckpoint());
  // What a reader needs before the checkpoint: when it was stamped last, every setting, the table's rules
  // and the standing winner answer.
  ScriptWriter head;
  if (s.lastStamp >= 0) head.Comment(TimeStampLine(s.lastStamp, false).substr(2));
  head.Settings(s.writer.Said());
  if (s.writer.StandingAnswer() != kWinnerSameBet) head.Winner({s.writer.StandingAnswer()});
  head.Write(checkpoint);
  s.writer.Write(checkpoint);
  bool cut = false;
  if (!s.checkpointHead.empty() && s.checkpointAt <= s.writer.text.size()) {
    s.cutFrom = s.checkpointAt;
    s.cutTo = s.checkpointHead.size();
    s.writer.text = s.checkpointHead + s.writer.text.substr(s.checkpointAt);
    ++s.cuts;
    cut = true;
  }
  s.checkpointHead = std::move(head.text);
  s.checkpointAt = s.writer.text.size();
  return cut;
}

void ResumeSessionScript(const std::vector<std::string>& lines) {
  SessionScript& s = sessionScript;
  PlayTime& played = s.played;
  played = PlayTime{};
  s.rollsSinceCheckpoint = 0;
  s.checkpointHead.clear();
  s.checkpointAt = 0;
  for (const std::string& line : lines) {
    int64_t when = 0;
    bool started = false;
    if (ReadTimeStamp(line, when, started)) {
      played.Stamp(when, started);
      continue;
    }
    const std::string t = TrimScriptLine(line);
    if (t == "menu 1") played = PlayTime{};
    if (t.starts_with("roll ")) ++s.rollsSinceCheckpoint;
    Command c;
    std::string fault;
    if (t.starts_with("checkpoint ") && ParseScriptLine(t, c, fault)) {
      played.Continue(c.checkpoint->played);
      s.rollsSinceCheckpoint = 0;
    }
  }
}

std::string SessionScriptHeading(const std::string& date) {
  return "# ZANDEK! version " ZANDEK_VERSION " session script, saved " + date + "\n";
}

std::string SessionScriptText(const std::string& date) {
  return SessionScriptHeading(date) + sessionScript.writer.text;
}
