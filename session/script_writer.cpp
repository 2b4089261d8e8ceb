// The session script writer: turns the table's events into script lines as they happen.
#include "session/script_writer.h"

#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/version.h"
#include "session/play_time.h"

namespace {

void Append(const std::string& line) {
  sessionScript.lines += line;
  sessionScript.lines += '\n';
  ++sessionScript.lineCount;
}

// With a clock, a line is stamped with the time when the game began to run again, and when the last
// stamp is a minute old or more (or is later than now: the clock was set back).
void Stamp() {
  SessionScript& s = sessionScript;
  if (s.clock == nullptr) return;
  const int64_t now = s.clock();
  if (s.startedAt >= 0) {
    Append(TimeStampLine(s.startedAt, true));
    s.lastStamp = s.startedAt;
    s.startedAt = -1;
  }
  if (s.lastStamp < 0 || now - s.lastStamp >= kStampEvery || now < s.lastStamp) {
    Append(TimeStampLine(now, false));
    s.lastStamp = now;
  }
}

void Line(const std::string& line) {
  Stamp();
  Append(line);
}

// A config line for every setting the game has changed behind the script's back (the configuration
// dialog, Retrieve Config), so that the next line finds the reader's table set as the window's was.
void CatchUpSettings() {
  SessionScript& s = sessionScript;
  std::string line;
  auto key = [&line](const char* name, int32_t& known, int32_t now) {
    if (known == now) return;
    known = now;
    line += ' ';
    line += name;
    line += '=';
    line += std::to_string(now);
  };
  key("cash", s.cash, game.startingCash);
  key("minimum", s.minimum, game.minimumBet);
  key("odds", s.odds, game.oddsMultiple);
  key("working", s.working, game.betsWorkOnComeOut);
  key("sound", s.sound, game.soundOn);
  if (!line.empty()) Line("config" + line);
}

const char* ChoiceWord(int32_t choice) {
  return choice == kWinnerParlay ? "parlay" : choice == kWinnerTakeAll ? "takedown" : "same";
}

bool IsBetItem(int32_t item) {
  return item >= kMenuPassLine && item <= kMenuLastOdds;
}

}  // namespace

void StartSessionScript() {
  SessionScript& s = sessionScript;
  const auto clock = s.clock;
  const int64_t startedAt = s.startedAt;
  const int64_t starts = s.starts;
  s = SessionScript{};
  s.clock = clock;
  s.startedAt = startedAt;
  s.starts = starts + 1;
  // The reader starts from the default settings; say every one, then start its table over with them
  // (its cash comes from the starting cash at a new game).
  s.cash = s.minimum = s.odds = s.working = s.sound = -1;
  CatchUpSettings();
  Line("menu 1");
}

void StampSessionStart() {
  SessionScript& s = sessionScript;
  s.startedAt = s.clock != nullptr ? s.clock() : -1;
  s.lastStamp = -1;
}

void ScriptTableEvent(TableEvent event, int32_t a, int32_t b) {
  SessionScript& s = sessionScript;
  switch (event) {
    case TableEvent::Opened:
      StartSessionScript();
      break;
    case TableEvent::Click:
      CatchUpSettings();
      Line("click " + std::to_string(a) + " " + std::to_string(b));
      break;
    case TableEvent::Menu:
      CatchUpSettings();
      s.betItem = 0;
      if (a == kMenuAllBetsOff || a == kMenuAllBetsDown) Line("menu " + std::to_string(a));
      if (a == kMenuBetsWorkOnCome) {
        Line("menu " + std::to_string(a));
        s.working = s.working == 1 ? 0 : 1;  // the item turns the flag over
      }
      if (IsBetItem(a)) s.betItem = a;
      if (a == kMenuUndo) Line("undo");
      if (a == kMenuRedo) Line("redo");
      if (a == kMenuBetAgain) Line("again");
      // New and Configure write their new game when it happens; a roll when it has settled; the rest
      // change nothing a script can see.
      break;
    case TableEvent::BetDialogAnswer:
      if (s.betItem == 0) break;
      // Each answer its own line: a refused amount brings the dialog back, and a replay, which leaves
      // the dialog when it comes back, chooses the item anew for the next answer.
      Line("menu " + std::to_string(s.betItem) + " amount=" + std::to_string(a) + (b == 1 ? " takeback" : ""));
      break;
    case TableEvent::WinnerChoice:
      s.rollChoices.push_back(a);
      break;
    case TableEvent::NewGame:
      CatchUpSettings();
      Line("menu 1");
      break;
  }
}

void ScriptRollSettled() {
  SessionScript& s = sessionScript;
  CatchUpSettings();
  // One word when this roll's dialogs were all answered alike; otherwise one answer a dialog, in turn.
  bool alike = true;
  for (int32_t c : s.rollChoices) alike = alike && c == s.rollChoices.front();
  if (!s.rollChoices.empty() && (!alike || s.rollChoices.front() != s.standingChoice)) {
    std::string line = "winner";
    for (size_t i = 0; i < (alike ? 1 : s.rollChoices.size()); ++i)
      line += std::string(" ") + ChoiceWord(s.rollChoices[i]);
    Line(line);
    s.standingChoice = s.rollChoices.back();
  }
  s.rollChoices.clear();
  Line("roll " + std::to_string(game.die1 + 1) + " " + std::to_string(game.die2 + 1));
}

std::string SessionScriptText(const std::string& date) {
  CatchUpSettings();
  return "# ZANDEK! version " ZANDEK_VERSION " session script, saved " + date + "\n" + sessionScript.lines;
}
