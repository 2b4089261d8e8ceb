// The session script: what the player did, written as lines that replay to the same table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "odds/odds.h"
#include "runner/headless_game.h"
#include "session/play_time.h"
#include "session/script_reader.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "session/statistics.h"
#include "shell/shell.h"
#include "sim/replay.h"
#include "tests/session/random_session.h"

namespace {

struct Replayed {
  int status = 0;
  std::string lastLine, errors;
  int lines = 0;
};

Replayed ReplayScript(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  Replayed r;
  r.status = sim::Replay(in, out, err, 1);
  r.errors = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line); ++r.lines) r.lastLine = line;
  return r;
}

// The replay's JSON line without what only that line's command showed.
std::string StateOf(const std::string& jsonLine) {
  nlohmann::json j = nlohmann::json::parse(jsonLine);
  for (const char* key : {"line", "cmd", "winners", "messages"}) j.erase(key);
  return j.dump();
}

// Records a session played on a table with the given start-up settings; `lines` is how many lines the
// session wrote after its heading.
std::string RecordSession(const TableSettings& settings, uint32_t seed, int events, std::string& state,
                          int64_t* lines = nullptr) {
  HeadlessGame table(settings, 7);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  PlayRandomSession(table, seed, events);
  const std::string script = SessionScriptText("2026-12-22 08:00");
  state = TableStateJson();
  if (lines != nullptr) *lines = sessionScript.writer.lines;
  RemoveSession();
  return script;
}

TEST(SessionScript, RandomSessionsReplayToTheSameTable) {
  TableSettings odd;
  odd.startingCash = 2500;
  odd.minimumBet = 5;
  odd.oddsMultiple = 3;
  odd.betsWorkOnComeOut = 1;
  for (const auto& [settings, seed] : {std::pair{TableSettings{}, 11u}, {odd, 12u}, {TableSettings{}, 13u}}) {
    std::string state;
    int64_t lines = 0;
    const std::string script = RecordSession(settings, seed, 600, state, &lines);
    const Replayed r = ReplayScript(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(StateOf(r.lastLine), state) << "seed " << seed;
    EXPECT_EQ(r.lines, lines);
  }
}

// The tip over a bet area and the Bet Odds table play their own tables through the game's settlers,
// winner dialogs and all: none of it is the player's. The session is the one played without looking,
// and it replays to the table.
TEST(SessionScript, WhatThePlayerLooksAtBetweenRollsIsNoPartOfIt) {
  auto record = [](bool look, std::string& state) {
    HeadlessGame table(TableSettings{}, 7);
    InstallSession();
    TellTableEvent(TableEvent::Opened);
    int rolls = 0, tips = 0;
    PlayRandomSession(table, 21, 300, [look, &rolls, &tips] {
      if (!look) return;
      const BetArea& area = betAreaTable[size_t(rolls++) % kAreaRows];
      tips += odds::HoverText((area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2).empty() ? 0 : 1;
      if (rolls % 40 == 1) {
        odds::Situation where;
        where.point = game.point;
        EXPECT_FALSE(odds::EdgeTable(where, 10, {2}).empty());
      }
    });
    if (look) {
      EXPECT_GT(tips, 25);
    }
    const std::string script = SessionScriptText("2026-12-26 08:00");
    state = TableStateJson();
    RemoveSession();
    return script;
  };
  std::string unseen, seen;
  const std::string played = record(false, unseen);
  const std::string looked = record(true, seen);
  EXPECT_EQ(looked, played);
  EXPECT_EQ(seen, unseen);
  const Replayed r = ReplayScript(looked);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(StateOf(r.lastLine), seen);
}

TEST(SessionScript, OpensWithVersionDateAndTheStartUpSettings) {
  TableSettings s;
  s.startingCash = 250;
  std::string state;
  const std::string script = RecordSession(s, 1, 0, state);
  EXPECT_EQ(script,
            "# ZANDEK! version 1.02 session script, saved 2026-12-22 08:00\n"
            "config cash=250 minimum=1 odds=2 working=0 sound=0\n"
            "menu 1\n");
}

// What each action of the player becomes, in order.
// Undo and Redo put the Bets Work on Come switch back: what the script has said must follow the table, or a
// checkpoint's head would say the switch wrong.
TEST(SessionScript, UndoAndRedoOfTheSwitchLeaveTheScriptSayingItAsItStands) {
  HeadlessGame table(TableSettings{}, 7);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  table.Menu(kMenuBetsWorkOnCome);
  table.Menu(kMenuUndo);
  EXPECT_EQ(game.betsWorkOnComeOut, 0);
  EXPECT_EQ(sessionScript.writer.Said().working, 0);
  table.Menu(kMenuRedo);
  EXPECT_EQ(game.betsWorkOnComeOut, 1);
  EXPECT_EQ(sessionScript.writer.Said().working, 1);
  RemoveSession();
}

TEST(SessionScript, WritesEachActionAsItsLine) {
  HeadlessGame table(TableSettings{}, 7);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  table.Click(100, 420);     // a $1 chip
  table.Click(140, 390);     // the pass line
  table.Menu(36, "$7");      // the dollar sign is not written
  table.Menu(36, "", true);  // a take-back
  table.Menu(47, "10");      // greyed: no point yet, so no line
  table.Menu(14);            // bets work on the come-out
  table.Menu(6);             // results: nothing a script sees
  table.Roll(4, 4);          // point 8
  table.Menu(41, "5");       // eleven
  table.Menu(37, "4");       // horn
  int dialogs = 0;           // the first winner of the next roll rides, the rest are taken down
  table.chooseWinner = [&dialogs](const WinnerShown&) {
    return dialogs++ == 0 ? WinnerChoice::Parlay : WinnerChoice::TakeDown;
  };
  table.Roll(5, 6);  // two winners, answered differently
  table.winnerChoice = WinnerChoice::TakeDown;
  table.Menu(36, "5");
  table.Roll(1, 1);  // one winner, answered as the last one was
  Command minimum;
  minimum.kind = Command::Config;
  minimum.config.emplace_back("minimum", 10);
  CarryOutConfig(minimum, false);  // written as it is carried out
  table.Menu(12);
  const std::string script = SessionScriptText("d");
  RemoveSession();
  EXPECT_EQ(script,
            "# ZANDEK! version 1.02 session script, saved d\n"
            "config cash=1000 minimum=1 odds=2 working=0 sound=0\n"
            "menu 1\n"
            "click 100 420\n"
            "click 140 390\n"
            "menu 36 amount=7\n"
            "menu 36 takeback\n"  // taken back with the field empty: no amount
            "menu 14\n"
            "roll 4 4\n"
            "menu 41 amount=5\n"
            "menu 37 amount=4\n"
            "winner parlay takedown\n"
            "roll 5 6\n"
            "menu 36 amount=5\n"
            "roll 1 1\n"
            "config minimum=10\n"
            "menu 12\n");
}

// The settings are written as the executor carries their command out (the configuration dialog, Retrieve
// Config, a script's line), as the table took them: clamped, a sound it was not to set left out.
TEST(SessionScript, WritesTheSettingsAsTheTableTookThemWhenCarriedOut) {
  HeadlessGame table(TableSettings{}, 7);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  const std::string start = sessionScript.writer.text;
  CarryOutConfig(ConfigCommand(500, 5, 3, 1, 1), true);
  EXPECT_EQ(sessionScript.writer.text, start + "config cash=500 minimum=5 odds=3 working=1 sound=1\n");
  CarryOutConfig(ConfigCommand(99999, 5, 258, 1, 0), false);  // 258 lands as 2; the sound stays on
  EXPECT_EQ(sessionScript.writer.text,
            start + "config cash=500 minimum=5 odds=3 working=1 sound=1\nconfig cash=65535 odds=2\n");
  CarryOutConfig(ConfigCommand(65535, 5, 2, 1, 1), true);  // nothing changed: no line
  const std::string script = SessionScriptText("d");
  RemoveSession();
  EXPECT_EQ(script, SessionScriptHeading("d") + start +
                        "config cash=500 minimum=5 odds=3 working=1 sound=1\nconfig cash=65535 odds=2\n");
}

// The wall clock the window gives the session, set by the test.
int64_t now = 0;
int64_t TestClock() {
  return now;
}

// With a clock the lines carry the time as comment lines: where the game began to run, then at most once a
// minute. The replay skips them, so the script plays to the same table; the statistics sum them.
TEST(SessionScript, StampsTheWallClockInCommentsTheReplaySkips) {
  constexpr int64_t kStart = 1798315200;  // 2026-12-26 20:00:00 UTC
  struct NoClockAfter {
    ~NoClockAfter() {
      sessionScript.clock = nullptr;
      sessionScript.startedAt = -1;
    }
  } noClockAfter;
  HeadlessGame table(TableSettings{}, 7);
  InstallSession();
  sessionScript.clock = TestClock;
  now = kStart;
  StampSessionStart();
  TellTableEvent(TableEvent::Opened);
  now = kStart + 30;
  table.Click(130, 430);  // a $5 chip: within the minute, no stamp
  now = kStart + 61;
  table.Click(300, 300);  // the field
  now = kStart + 100;
  table.Roll(1, 1);
  now = kStart + 5000;  // back after more than an hour: ten minutes of it count
  table.Roll(3, 4);
  now = kStart + 4000;  // the clock set back: a stamp, and nothing counted
  table.Click(300, 300);
  now = kStart + 9000;
  StampSessionStart();  // the game starts again later (a resume): the time before it is not played
  now = kStart + 9100;
  table.Click(300, 300);
  const std::string script = SessionScriptText("d");
  std::string state = TableStateJson();
  RemoveSession();
  EXPECT_EQ(script,
            "# ZANDEK! version 1.02 session script, saved d\n"
            "# started 2026-12-26T20:00:00Z\n"
            "config cash=1000 minimum=1 odds=2 working=0 sound=0\n"
            "menu 1\n"
            "click 130 430\n"
            "# at 2026-12-26T20:01:01Z\n"
            "click 300 300\n"
            "roll 1 1\n"
            "# at 2026-12-26T21:23:20Z\n"
            "roll 3 4\n"
            "# at 2026-12-26T21:06:40Z\n"
            "click 300 300\n"
            "# started 2026-12-26T22:30:00Z\n"
            "# at 2026-12-26T22:31:40Z\n"
            "click 300 300\n");
  const Replayed r = ReplayScript(script);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(StateOf(r.lastLine), state);
  EXPECT_EQ(r.lines, 8) << "one output line for each command, none for a stamp";
  SessionStatistics stats;
  std::istringstream in(script);
  std::string error;
  ASSERT_TRUE(CountSessionScript(in, "stamped", stats, error)) << error;
  EXPECT_EQ(stats.secondsPlayed, 61 + kIdleCountedAtMost + 100);
}

// Winner answers in turn: each of the next dialogs takes one, the last one stands after them.
TEST(SessionScript, WinnerAnswersInTurnThenTheLastStands) {
  const Replayed r = ReplayScript(
      "menu 36 amount=10\nmenu 41 amount=10\nwinner parlay takedown\nroll 5 6\n"
      "menu 36 amount=5\nroll 1 1\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The field rode $20 after its parlay and the eleven was taken down with its $150: cash 1140. Then
  // $5 more joins the field ($25) and the 2 pays it double, taken down too: 1135 + 25 + 50.
  const nlohmann::json j = nlohmann::json::parse(r.lastLine);
  EXPECT_EQ(j["bets"].dump(), "{}");
  EXPECT_EQ(j["cash"], 1210);
}

TEST(SessionScript, ReaderFaultsNameWhatIsWrong) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"winner", "winner needs parlay, same or takedown"},
      {"winner parlay maybe", "winner needs parlay, same or takedown, not \"maybe\""},
      {"roll 0 3", "face 0 is not 1 to 6"},
      {"menu 2", "menu 2 is not allowed"},
      // numbers past 64 bits are quoted as written, not as the largest number read
      {"roll 9999999999999999999 1", "face 9999999999999999999 is not 1 to 6"},
      {"roll 1 -12345678901234567890", "face -12345678901234567890 is not 1 to 6"},
      {"menu 1000000000000000000", "menu 1000000000000000000 is not allowed"},
      {"menu 12 amount=5", "menu 12 is not a bet item: no amount= or takeback"},
      {"config cash=ten", "\"ten\" is not a number"},
      {"jump 3", "unknown command \"jump\""},
      // a click as far off as no pointer reaches is refused, never wrapped or cut to another point
      {"click 178 2147483647", "click point out of range (-32768 to 32767)"},
      {"click -32769 300", "click point out of range (-32768 to 32767)"},
      {"click 10 99999999999999999999", "click point out of range (-32768 to 32767)"},
  };
  for (const Case& c : cases) {
    Command command;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(c.line, command, error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

}  // namespace

// The lines counted before a script plays (for "line N of M") are the lines its reader numbers: a last
// line without its newline counts, an empty file has none; a line past the limit is one line.
TEST(SessionScript, TheLinesCountedAreTheLinesTheReaderNumbers) {
  for (const std::string& text : {std::string(), std::string("\n"), std::string("roll 1 1"), std::string("roll 1 1\n"),
                                  std::string("\n\n# x\nmenu 1"), std::string(200000, '\n') + "x"}) {
    SCOPED_TRACE(text.size());
    std::istringstream counted(text), read(text);
    ScriptLineReader reader(read);
    std::string line, fault;
    while (reader.Next(line, fault) == ScriptLineReader::Line) {
    }
    EXPECT_EQ(CountScriptLines(counted), reader.LineNumber());
  }
  std::istringstream tooLong("menu 1\n" + std::string(kMaxScriptLine + 10, '#') + "\nroll 3 4\n");
  EXPECT_EQ(CountScriptLines(tooLong), 3);
}
