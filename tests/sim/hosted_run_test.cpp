// A strategy run on a table it does not own (the window's; here a headless table stands in for it) plays
// the dice and the bets of a run on a table of its own, and without top-ups stops where one would come.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/table.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "sim/replay.h"
#include "sim/run.h"

namespace {

sim::RunOptions Options(const char* strategy, uint32_t seed, int64_t rolls) {
  sim::RunOptions o;
  o.rolls = rolls;
  o.seed = seed;
  const std::string name = strategy;
  if (name.size() > 4 && name.substr(name.size() - 4) == ".lua")
    o.strategyFile = ZANDEK_SOURCE_DIR "/sim/strategies/" + name;
  else
    EXPECT_TRUE(sim::StrategyBets(name, o.unit, o.bets)) << name;
  return o;
}

// The run played on a host table opened with the run's settings, its dialogs answered by the run.
sim::RunReport Hosted(const sim::RunOptions& o, std::string* stopped = nullptr) {
  HeadlessGame host(o.table, 777);  // any seed: the run seeds the host's dice
  CurrentTable().answering = Answering::ByStrategy;
  sim::StrategyRun run(o, [&host](int item) { return host.ItemEnabled(item); });
  while (run.rolls() < o.rolls && run.Stopped().empty()) run.Roll();
  if (stopped != nullptr) *stopped = run.Stopped();
  return run.Report(0);
}

TEST(HostedRun, PlaysTheDiceAndBetsOfARunOnATableOfItsOwn) {
  const struct {
    const char* strategy;
    uint32_t seed;
    WinnerChoice winner;
  } cases[] = {
      {"pass-odds", 3, WinnerChoice::Same},         {"come-odds", 6, WinnerChoice::Same},
      {"iron-cross", 6, WinnerChoice::Parlay},      {"martingale.lua", 3, WinnerChoice::Same},
      {"regress_press.lua", 6, WinnerChoice::Same}, {"press.lua", 3, WinnerChoice::TakeDown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strategy);
    sim::RunOptions o = Options(c.strategy, c.seed, 400);
    o.winner = c.winner;
    const sim::RunReport own = sim::RunStrategy(o);
    const sim::RunReport hosted = Hosted(o);
    EXPECT_EQ(hosted.topUps, own.topUps);
    EXPECT_EQ(hosted.rolls, own.rolls);
    EXPECT_EQ(hosted.decisions, own.decisions);
    EXPECT_EQ(hosted.wagered, own.wagered);
    EXPECT_EQ(hosted.net, own.net);
    EXPECT_EQ(hosted.pointsMade, own.pointsMade);
    ASSERT_EQ(hosted.byBet.size(), own.byBet.size());
    for (size_t k = 0; k < own.byBet.size(); ++k) EXPECT_EQ(hosted.byBet[k].net, own.byBet[k].net) << k;
  }
}

// The lines from the first new game on (the settings before it are said each in its own way: the
// session's table says its sound, the simulator's never sounds).
std::vector<std::string> FromNewGame(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  bool started = false;
  for (std::string line; std::getline(in, line);) {
    started = started || line == "menu 1";
    if (started) lines.push_back(line);
  }
  return lines;
}

// The session writer listening at a run's table writes the run as --record writes it: the same bets,
// take-backs, winner answers and rolls, line for line, and both replay to the run's table.
TEST(HostedRun, TheSessionWritesTheRunAsItsRecordDoes) {
  namespace fs = std::filesystem;
  const fs::path script = fs::temp_directory_path() / ("zandek-record-" + std::to_string(::getpid()) + ".lua");
  // Winners answered alike and unlike within a roll, a bet taken back, bets left to ride.
  std::ofstream(script) << "local n = 0\n"
                           "function win(t, w)\n"
                           "  if w.name == 'Six' or w.name == 'Eight' then return 'takedown' end\n"
                           "  return n % 3 == 0 and 'parlay' or 'same'\n"
                           "end\n"
                           "function roll(t)\n"
                           "  n = n + 1\n"
                           "  if t.passLineBet == 0 and t.point == 0 then bet('passLine', 10) end\n"
                           "  if t.placeBet6 == 0 then bet('place6', 12) end\n"
                           "  if t.placeBet8 == 0 then bet('place8', 12) end\n"
                           "  if n % 7 == 0 and t.placeBet8 > 0 then takeback('place8') end\n"
                           "  if t.fieldBet == 0 then bet('field', 5) end\n"
                           "end\n";
  sim::RunOptions o;
  o.rolls = 600;
  o.seed = 4;
  o.strategyFile = script.string();
  std::ostringstream record;
  o.record = &record;
  GameState played;
  std::string session;
  {
    HeadlessGame host(o.table, 777);
    CurrentTable().answering = Answering::ByStrategy;
    InstallSession();
    StartSessionScript();
    sim::StrategyRun run(o, [&host](int item) { return host.ItemEnabled(item); });
    while (run.rolls() < o.rolls) run.Roll();
    RemoveSession();
    played = game;
    session = SessionScriptText("today");
  }
  fs::remove(script);
  const std::vector<std::string> recorded = FromNewGame(record.str());
  ASSERT_GT(recorded.size(), 600u);
  const std::vector<std::string> written = FromNewGame(session);
  EXPECT_EQ(written.size(), recorded.size());
  for (size_t i = 0; i < written.size() && i < recorded.size(); ++i)
    if (written[i] != recorded[i]) {
      ADD_FAILURE() << "line " << i << " of the game: the session wrote \"" << written[i] << "\", the record \""
                    << recorded[i] << "\"";
      break;
    }
  bool takeBack = false, severalAnswers = false;
  for (const std::string& line : recorded) {
    takeBack = takeBack || line.find(" takeback") != std::string::npos;
    severalAnswers = severalAnswers || (line.rfind("winner ", 0) == 0 && line.find(' ', 7) != std::string::npos);
  }
  EXPECT_TRUE(takeBack);
  EXPECT_TRUE(severalAnswers);
  // Both replay to the table the run left.
  for (const std::string& text : {session, record.str()}) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    HeadlessGame replay(TableSettings{}, 1);
    int64_t faultLine = 0;
    std::string fault;
    ASSERT_TRUE(sim::PlayLines(lines, replay, false, faultLine, fault)) << faultLine << ": " << fault;
    EXPECT_EQ(game.cash, played.cash);
    EXPECT_EQ(game.placeBet6, played.placeBet6);
    EXPECT_EQ(game.passLineBet, played.passLineBet);
  }
}

TEST(HostedRun, WithoutTopUpsStopsBeforeTheRollThatWouldNeedOne) {
  sim::RunOptions o = Options("come-odds", 1, 500);
  ASSERT_GE(sim::RunStrategy(o).topUps, 1);
  o.topUps = false;
  std::string stopped;
  const sim::RunReport hosted = Hosted(o, &stopped);
  EXPECT_EQ(stopped.rfind("the cash ($", 0), 0u) << stopped;
  EXPECT_NE(stopped.find("would not cover $"), std::string::npos) << stopped;
  ASSERT_LT(hosted.rolls, 500);
  sim::RunOptions before = o;
  before.topUps = true;
  before.rolls = hosted.rolls;
  const sim::RunReport own = sim::RunStrategy(before);
  EXPECT_EQ(own.topUps, 0);
  EXPECT_EQ(hosted.wagered, own.wagered);
  EXPECT_EQ(hosted.net, own.net);
  before.rolls = hosted.rolls + 1;
  EXPECT_EQ(sim::RunStrategy(before).topUps, 1);
}

}  // namespace
