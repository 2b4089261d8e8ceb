// The checkpoint line: a session cut at its checkpoints replays to the same table, record and statistics.
#include "session/checkpoint.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "runner/headless_game.h"
#include "session/record.h"
#include "session/script_reader.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "session/statistics.h"
#include "sim/replay.h"
#include "tests/session/random_session.h"

namespace {

// The record as the History window and the chart read it.
std::string RecordText() {
  // Reads the global record by reference, so Play and PlayBack both call this before they remove
  // their session.
  const SessionRecord& r = sessionRecord;
  std::ostringstream out;
  out << r.rolls << " " << r.startingBankroll << " " << r.won << " " << r.lost << " " << r.naturals << " " << r.craps
      << " " << r.pointsSet << " " << r.pointsMade << " " << r.sevenOuts << " " << r.handRolls << " " << r.longestHand
      << " stride " << r.chartStride << "\n";
  for (const BetKindTotals& k : r.betKinds)
    out << k.name << " " << k.decisions << " " << k.won << " " << k.lost << "\n";
  for (int64_t c : r.chart) out << c << ",";
  out << "\n";
  for (int i = 0; i < 6; ++i)
    out << r.faces1[i] << "/" << r.faces2[i] << "/" << r.dontBefore[i] << "/" << r.dontPassOn[i] << " ";
  for (int64_t t : r.totals) out << t << " ";
  out << "\n";
  for (const RollRecord& roll : r.recent) out << roll.number << " " << roll.bankroll << " " << RollLine(roll) << "\n";
  return out.str();
}

// PlayBack fills only state and record; script and longestText keep their defaults there.
struct Played {
  std::string script, state, record;
  size_t longestText = 0;  // the most the session's lines held at once
};

// A random session as the window plays it: a checkpoint due after every `every` rolls (0: never).
Played Play(uint32_t seed, int events, int64_t every) {
  // PlayBack builds its table with 1 where this passes 7, so an equal end state has to come from
  // the script and not from tables built alike.
  HeadlessGame table(TableSettings{}, 7);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  sessionScript.checkpointEvery = every;
  Played p;
  // The checkpoint is written before the text is measured, so longestText is the peak of what
  // remains after any cut, not the size of the finished script.
  PlayRandomSession(table, seed, events, [&p] {
    WriteCheckpointWhenDue();
    p.longestText = std::max(p.longestText, sessionScript.writer.text.size());
  });
  // Script, state and record are all gathered while the session is still installed and the table
  // still alive.
  p.script = SessionScriptText("2027-01-04 04:00");
  p.state = TableStateJson();
  p.record = RecordText();
  RemoveSession();
  return p;
}

// The script played back as the window's resume plays a journal: on a table of its own with a session.
Played PlayBack(const std::string& script) {
  HeadlessGame table(TableSettings{}, 1);
  table.keepWinners = false;
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  int64_t faultLine = 0;
  std::string fault;
  // faultLine and fault are filled by the call and only shown when it fails; the state is still
  // collected afterwards, so the caller's comparisons run as well.
  EXPECT_TRUE(sim::PlayLines(lines, table, true, faultLine, fault)) << faultLine << ": " << fault;
  Played p;
  p.state = TableStateJson();
  p.record = RecordText();
  RemoveSession();
  return p;
}

// Runs the script through the replay program's own entry point and keeps only the last line it
// prints, as JSON. With no output the parse throws and the test fails.
std::string LastReplayState(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  EXPECT_EQ(sim::Replay(in, out, err, 1), 0) << err.str();
  std::string last;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) last = line;
  nlohmann::json j = nlohmann::json::parse(last);
  // These keys tell of the replayed line and not of the table, so they go before the comparison
  // with TableStateJson; erasing an absent key does nothing.
  for (const char* key : {"line", "cmd", "winners", "messages"}) j.erase(key);
  // nlohmann::json keeps object keys sorted, so the text depends on the values and not on the
  // order in which Replay printed them.
  return j.dump();
}

SessionStatistics Count(const std::string& script) {
  std::istringstream in(script);
  SessionStatistics stats;
  std::string error;
  EXPECT_TRUE(CountSessionScript(in, "s", stats, error)) << error;
  return stats;
}

// A long evening cut at its checkpoints holds a bounded part of its lines, and that part brings back the
// table (in both programs), the History window's record and the statistics of the whole evening.
TEST(Checkpoint, ACutSessionIsTakenUpAgainAsTheWholeOne) {
  for (uint32_t seed : {31u, 32u}) {
    // Both runs share seed and event count and differ only in how often a checkpoint falls due, so
    // any difference in the end state comes from the cutting.
    const Played whole = Play(seed, 12000, 0);
    const Played cut = Play(seed, 12000, int64_t(SessionRecord::kDetailRolls));
    // The leading newline matches the word only at the start of a line after the first. Without
    // this check the comparisons below could pass with no cut made.
    ASSERT_NE(cut.script.find("\ncheckpoint "), std::string::npos);
    EXPECT_LT(cut.longestText * 2, whole.script.size()) << "the lines let go of what is before the checkpoints";
    // Checks the live game first: writing checkpoints must not disturb the play itself. The
    // replays of the cut script follow.
    EXPECT_EQ(cut.state, whole.state);
    EXPECT_EQ(cut.record, whole.record);

    EXPECT_EQ(LastReplayState(cut.script), whole.state);
    const Played back = PlayBack(cut.script);
    EXPECT_EQ(back.state, whole.state);
    EXPECT_EQ(back.record, whole.record) << "seed " << seed;
  }
}

// One long game (as a journal holds one): its statistics counted from the cut lines are the whole game's.
TEST(Checkpoint, TheStatisticsOfACutGameAreTheWholeGames) {
  // Plays the same 2600 rolls for any value of every: the dice come from a fixed start and the
  // bets depend only on the table and the roll number.
  auto play = [](int64_t every) {
    TableSettings settings;
    settings.startingCash = 60000;
    HeadlessGame table(settings, 7);
    InstallSession();
    TellTableEvent(TableEvent::Opened);
    sessionScript.checkpointEvery = every;
    uint32_t dice = 9;
    for (int roll = 0; roll < 2600; ++roll) {
      // A bet is placed only while its slot is empty, so it is renewed once settled and never
      // piled up; odds also wait for a point.
      if (game.passLineBet == 0) table.Menu(kMenuPassLine, "5");
      if (game.point > 0 && game.passLineOddsBet == 0) table.Menu(kMenuFirstOdds, "10");
      if (roll % 3 == 0) table.Menu(kMenuField, "2");
      if (game.placeBet8 == 0) table.Menu(kMenuPlaceEight, "6");
      dice = dice * 1103515245u + 12345u;
      // Unsigned overflow wraps, so the sequence is the same everywhere. From 9 the first value is
      // 1341714958: shifted by 16 it is 20472, % 6 = 0, face 1; shifted by 20 it is 1279, % 6 = 1,
      // face 2.
      table.Roll(int32_t((dice >> 16) % 6) + 1, int32_t((dice >> 20) % 6) + 1);
      WriteCheckpointWhenDue();
    }
    std::string script = SessionScriptText("2027-01-04 04:00");
    RemoveSession();
    return script;
  };
  const std::string whole = play(0), cut = play(int64_t(SessionRecord::kDetailRolls));
  ASSERT_LT(cut.size() * 2, whole.size());
  const SessionStatistics a = Count(whole), b = Count(cut);
  // Pins the count to the loop's own number, since two equally wrong counts would still agree with
  // each other.
  EXPECT_EQ(b.rolls, 2600);
  EXPECT_EQ(b.rolls, a.rolls);
  EXPECT_EQ(b.net, a.net);
  EXPECT_EQ(b.netByBet, a.netByBet);
  EXPECT_EQ(b.totals, a.totals);
  EXPECT_EQ(b.die1, a.die1);
  EXPECT_EQ(b.die2, a.die2);
  EXPECT_EQ(b.longestHand, a.longestHand);
  EXPECT_EQ(b.pointsMade, a.pointsMade);
  EXPECT_EQ(b.pointsLost, a.pointsLost);
}

// The dice's generator goes on from where it stood: the rolls of "menu 11" after a checkpoint are those
// the whole script rolls.
TEST(Checkpoint, TheDiceGoOnAsTheyWould) {
  std::string rolls;
  for (int i = 0; i < 8; ++i) rolls += "menu 17 amount=5\nmenu 11\n";
  std::string line;
  {
    // This table lives only inside the block; just the checkpoint line outlasts it, so the replays
    // below start on tables of their own.
    HeadlessGame table(TableSettings{}, 1);
    std::istringstream in(rolls);
    for (std::string l; std::getline(in, l);) {
      Command c;
      std::string error;
      ASSERT_TRUE(ParseScriptLine(l, c, error)) << error;
      ExecuteCommand(c, table);
    }
    line = CheckpointLine(TakeCheckpoint());
  }
  // Left, the checkpoint stands in for the first eight rolls and eight more follow; right, all
  // sixteen are rolled. The table above and both replays start from 1, so the ends agree only if
  // the generator's position was carried over.
  EXPECT_EQ(LastReplayState(line + "\n" + rolls), LastReplayState(rolls + rolls));
}

TEST(Checkpoint, ReadsBackWhatItWrites) {
  HeadlessGame table(TableSettings{}, 7);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  PlayRandomSession(table, 5, 400);
  const TableCheckpoint taken = TakeCheckpoint();
  RemoveSession();
  // With no kinds the round trip would say nothing about how their names and totals are written.
  ASSERT_FALSE(taken.kinds.empty());
  const std::string line = CheckpointLine(taken);
  Command c;
  std::string error;
  ASSERT_TRUE(ParseScriptLine(line, c, error)) << error;
  // Checked both ways: the parsed values equal those taken, and writing them again gives the same
  // text.
  EXPECT_EQ(*c.checkpoint, taken);
  EXPECT_EQ(ScriptLine(c), line);
}

// Every way a checkpoint can be wrong is refused, with what is wrong; nothing is read past a fault.
TEST(Checkpoint, RefusesWhatIsMalformed) {
  HeadlessGame table(TableSettings{}, 7);
  const std::string good = CheckpointLine(TakeCheckpoint());
  // Returns the good line with one key's value replaced, or with the key dropped when value is
  // "\x01". The search includes the space before the key, so "rolls" would not match inside
  // "session.rolls"; the key must be present in the line.
  auto with = [&good](const std::string& key, const std::string& value) {
    const size_t at = good.find(" " + key + "=");
    const size_t end = good.find(' ', at + 1);
    return good.substr(0, at) + (value == "\x01" ? "" : " " + key + "=" + value) +
           (end == std::string::npos ? "" : good.substr(end));
  };
  // Each error is only the beginning of the message expected. Some rows sit one past a limit, such
  // as 2147483648 for cash and 4294967296 for random.
  const struct {
    std::string line, error;
  } cases[] = {
      {with("cash", "\x01"), "checkpoint cash: missing"},
      {good + " cash=5", "checkpoint key cash given twice"},
      {good + " colour=2", "checkpoint colour: unknown key"},
      {good + " stray", "checkpoint needs KEY=VALUE, not \"stray\""},
      {with("cash", "2147483648"), "checkpoint cash: \"2147483648\" is not a number from -2147483648 to 2147483647"},
      {with("cash", "+5"), "checkpoint cash: \"+5\" is not"},
      {with("cash", "5x"), "checkpoint cash: \"5x\" is not"},
      {with("rackAmount", "-1"), "checkpoint rackAmount: \"-1\" is not a number from 0"},
      {with("point", "7"), "checkpoint point: is not 0, 4, 5, 6, 8, 9 or 10"},
      {with("dice", "0,6"), "checkpoint dice: \"0\" is not a number from 1 to 6"},
      {with("dice", "3"), "checkpoint dice: needs 2 numbers"},
      {with("diceTotal", "9"), "checkpoint diceTotal: is neither 0 nor the dice's sum"},
      {with("allBetsOff", "2"), "checkpoint allBetsOff:"},
      {with("rollCounts", "1,2,3"), "checkpoint rollCounts: needs 11 numbers"},
      {with("bets", "passLine:5"), "checkpoint bets: \"passLine:5\" is not SLOT:AMOUNT of a bet slot"},
      {with("bets", "passLineBet:0"), "checkpoint bets: \"passLineBet:0\" needs an amount from 1 to 2147483647"},
      {with("bets", "fieldBet:5,passLineBet:5"), "checkpoint bets: the slots go once each, in the record's order"},
      {with("again", "fieldBet:5,fieldBet:5"), "checkpoint again: the slots go once each"},
      {with("session.kinds", "Pass%2Line:1:2"), "checkpoint session.kinds: \"Pass%2Line:1:2\" is not NAME:DECISIONS"},
      {with("session.kinds", "A:1:2:3,A:1:1:1"), "checkpoint session.kinds: holds more than 255 kinds, or one twice"},
      {with("session.stride", "0"), "checkpoint session.stride:"},
      {with("random", "4294967296"), "checkpoint random: \"4294967296\" is not a number from 0 to 4294967295"},
      {with("session.rolls", "99999999999999999999"), "checkpoint session.rolls: \"99999999999999999999\" is not"},
      {with("session.faces1", "1,2,3,4,5"), "checkpoint session.faces1: needs 6 numbers"},
  };
  for (const auto& c : cases) {
    Command command;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(c.line, command, error)) << c.line;
    // Cuts the message to the expected length; a shorter message stays whole and so fails to
    // match.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.line;
  }
  // And zandek-sim says so with the line's number, after the lines before it.
  std::istringstream in("config cash=500\n" + with("point", "7") + "\n");
  std::ostringstream out, err;
  EXPECT_EQ(sim::Replay(in, out, err, 1), 2);
  // Here the whole output is compared, so a second message or anything after the fault would fail.
  EXPECT_EQ(err.str(), "zandek-sim: line 2: checkpoint point: is not 0, 4, 5, 6, 8, 9 or 10\n");
}

}  // namespace
