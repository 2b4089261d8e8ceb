// A Lua strategy run beside the table's thread (the window's way) plays what it plays on that thread, and the
// table's thread goes on handling its events while a call runs and can stop the call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/table.h"
#include "sim/run.h"

namespace {

namespace fs = std::filesystem;

struct Script {
  explicit Script(const std::string& text)
      : path(fs::temp_directory_path() / ("zandek-thread-" + std::to_string(::getpid()) + ".lua")) {
    std::ofstream(path) << text;
  }
  ~Script() { fs::remove(path); }
  fs::path path;
};

struct Played {
  sim::RunReport report;
  std::string record, fault;
  GameState table;
};

// The run on a host table as the window plays it: with `pump`, the strategy on a thread of its own.
Played Play(sim::RunOptions o, std::function<bool()> pump) {
  Played p;
  std::ostringstream record;
  o.record = &record;
  o.pump = std::move(pump);
  HeadlessGame host(o.table, 777);
  CurrentTable().answering = Answering::ByStrategy;
  try {
    sim::StrategyRun run(o, [&host](int item) { return host.ItemEnabled(item); });
    while (run.rolls() < o.rolls && run.Stopped().empty()) run.Roll();
    p.report = run.Report(0);
  } catch (const sim::Fault& f) {
    p.fault = f.what;
  }
  p.record = record.str();
  p.table = game;
  return p;
}

// Bets, take-backs, winner answers and reads of the view, a slow call among them: the same seed plays the
// same run on either thread, while the pump was called during the slow call.
TEST(StrategyThread, PlaysTheSameRunAsOnTheTablesThreadAndPumpsMeanwhile) {
  const Script script(
      "local n = 0\n"
      "function win(t, w)\n"
      "  if w.name == 'Six' then return 'takedown' end\n"
      "  return n % 3 == 0 and 'parlay' or 'same'\n"
      "end\n"
      "function roll(t)\n"
      "  n = n + 1\n"
      "  if n == 5 then table.move({}, 1, 30000000, 1, {}) end\n"  // a call of a good fraction of a second
      "  if t.passLineBet == 0 and t.point == 0 then bet('passLine', 10) end\n"
      "  if t.placeBet6 == 0 then bet('place6', 12) end\n"
      "  if n % 7 == 0 and t.placeBet6 > 0 then takeback('place6') end\n"
      "  if t.fieldBet == 0 and t.cash > 100 then bet('field', 5 + t.rolls % 3) end\n"
      "end\n");
  sim::RunOptions o;
  o.rolls = 400;
  o.seed = 11;
  o.strategyFile = script.path.string();
  o.watchdogEndsCall = true;
  const Played here = Play(o, nullptr);
  int pumps = 0;
  const Played beside = Play(o, [&pumps] {
    ++pumps;
    return true;
  });
  ASSERT_EQ(here.fault, "");
  ASSERT_EQ(beside.fault, "");
  EXPECT_GT(pumps, 0) << "the slow call ran without the table's thread handling its events";
  EXPECT_EQ(beside.record, here.record);
  EXPECT_EQ(beside.report.rolls, 400);
  EXPECT_EQ(beside.report.net, here.report.net);
  EXPECT_EQ(beside.report.wagered, here.report.wagered);
  EXPECT_EQ(beside.table.cash, here.table.cash);
  EXPECT_NE(here.record.find(" takeback"), std::string::npos);
}

// A stop from the pump ends a call that would never return by itself (one library call, where no
// instruction count reaches), long before the watchdog would; what it did before the stop stands.
TEST(StrategyThread, AStopEndsACallInOneLibraryCall) {
  const Script script(
      "function roll(t)\n"
      "  bet('passLine', 5)\n"
      "  string.rep('', math.maxinteger)\n"
      "end\n");
  sim::RunOptions o;
  o.rolls = 10;
  o.strategyFile = script.path.string();
  o.watchdogEndsCall = true;
  int pumps = 0;
  const Played p = Play(o, [&pumps] { return ++pumps < 3; });
  EXPECT_NE(p.fault.find("the player stopped the strategy"), std::string::npos) << p.fault;
  EXPECT_GE(pumps, 3);
  EXPECT_EQ(p.table.passLineBet, 5);
}

// A stop while the call runs Lua code ends it at its next instruction, however the script catches errors,
// and the table takes nothing more from it.
TEST(StrategyThread, AStopEndsALoopThatCatchesItsErrors) {
  const Script script(
      "function roll(t)\n"
      "  while true do pcall(bet, 'field', 5) pcall(function() for i = 1, 1e6 do end end) end\n"
      "end\n");
  sim::RunOptions o;
  o.rolls = 10;
  o.strategyFile = script.path.string();
  o.watchdogEndsCall = true;
  int pumps = 0;
  const Played p = Play(o, [&pumps] { return ++pumps < 2; });
  EXPECT_NE(p.fault.find("the player stopped the strategy"), std::string::npos) << p.fault;
}

}  // namespace
