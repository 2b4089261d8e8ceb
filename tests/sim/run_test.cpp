// Strategy runs: every dollar booked to a bet, decisions and stakes as defined, top-ups, the interval, the options.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/bets.h"
#include "model/game_state.h"
#include "sim/sim.h"
#include "tests/sim/sim_main.h"

namespace {

const sim::KindReport* Kind(const sim::RunReport& r, int kind) {
  for (const sim::KindReport& k : r.byBet)
    if (k.kind == kind) return &k;
  return nullptr;
}

int64_t Count(int total) {
  return game.rollCounts[total - 2];
}

// The Field's result over a run follows from the totals rolled alone: double on 2, triple on 12, even money
// on 3, 4, 9, 10 and 11, lost on 5 to 8. Its stake counts at every decision, whatever the winner dialog chose.
TEST(Run, FieldResultsFollowFromTheTotalsRolled) {
  for (WinnerChoice choice : {WinnerChoice::TakeDown, WinnerChoice::Same}) {
    sim::RunOptions options;
    options.rolls = 5000;
    options.seed = 9;
    options.winner = choice;
    sim::StrategyBets("field", 10, options.bets);
    sim::StrategyRun run(options);
    for (int i = 0; i < options.rolls; ++i) run.Roll();
    const sim::RunReport r = run.Report(1);
    const int64_t lost = Count(5) + Count(6) + Count(7) + Count(8);
    const int64_t won = 2 * Count(2) + 3 * Count(12) + Count(3) + Count(4) + Count(9) + Count(10) + Count(11);
    EXPECT_EQ(r.net, 10 * (won - lost));
    EXPECT_EQ(r.decisions, 5000);
    EXPECT_EQ(r.wagered, 50000);
    // Taken down, the Field is placed before every roll; kept up by Same Bet, only after each loss but the last.
    const bool lastLost = game.diceTotal >= 5 && game.diceTotal <= 8;
    EXPECT_EQ(r.placed, choice == WinnerChoice::TakeDown ? 50000 : 10 * (1 + lost - lastLost));
    EXPECT_EQ(r.unattributed, 0);
  }
}

// Any Seven: four to one on a seven, lost on anything else.
TEST(Run, SevenResultsFollowFromTheSevensRolled) {
  sim::RunOptions options;
  options.rolls = 5000;
  options.winner = WinnerChoice::TakeDown;
  sim::StrategyBets("any-seven", 5, options.bets);
  sim::StrategyRun run(options);
  for (int i = 0; i < options.rolls; ++i) run.Roll();
  const sim::RunReport r = run.Report(1);
  EXPECT_EQ(r.net, 5 * (4 * Count(7) - (5000 - Count(7))));
  EXPECT_EQ(r.wagered, 25000);
}

// The odds go up behind every point, so each point decided is one odds (or lay odds) decision.
TEST(Run, OddsAreKeptUpBehindEveryPoint) {
  for (const char* strategy : {"pass-odds", "dont-pass-lay"}) {
    SCOPED_TRACE(strategy);
    sim::RunOptions options;
    options.rolls = 20000;
    options.winner = WinnerChoice::TakeDown;
    sim::StrategyBets(strategy, 10, options.bets);
    const sim::RunReport r = sim::RunStrategy(options);
    const sim::KindReport* odds = Kind(r, strategy[0] == 'p' ? sim::KindPassLineOdds : sim::KindLayOdds);
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(odds->decisions, r.pointsMade + r.pointsLost);
    EXPECT_EQ(odds->wagered, 20 * odds->decisions) << "double odds behind 10";
  }
}

// Every bet kind at once, under every winner choice and both working rules: each dollar won or lost is
// booked to one bet, and the kinds add up to the whole.
TEST(Run, EveryDollarIsBookedToABet) {
  const char* const bets[] = {
      "passLine=10",   "passLineOdds=full", "dontPass=10", "layOdds=full", "come=5",    "dontCome=5",
      "comeOdds=full", "field=5",           "place4=5",    "place9=5",     "place10=5", "bigSix=3",
      "bigEight=3",    "hard4=1",           "hard10=1",    "horn=4",       "two=1",     "three=1",
      "eleven=1",      "twelve=1",          "anyCraps=1",  "cAndE=2",      "seven=1",   "place6=6",
      "hard8=2"};
  for (WinnerChoice choice : {WinnerChoice::Same, WinnerChoice::Parlay, WinnerChoice::TakeDown})
    for (uint8_t working : {0, 1}) {
      SCOPED_TRACE(std::to_string(int(choice)) + " working " + std::to_string(working));
      sim::RunOptions options;
      options.rolls = 4000;
      options.seed = 5;
      options.winner = choice;
      options.table.betsWorkOnComeOut = working;
      for (const char* b : bets) options.bets.push_back(sim::ReadBet(b, options.table));
      const sim::RunReport r = sim::RunStrategy(options);
      EXPECT_EQ(r.unattributed, 0);
      int64_t decisions = 0, wagered = 0, net = 0;
      for (const sim::KindReport& k : r.byBet) {
        decisions += k.decisions;
        wagered += k.wagered;
        net += k.net;
        EXPECT_GT(k.decisions, 0) << sim::KindName(k.kind);
      }
      EXPECT_EQ(decisions, r.decisions);
      EXPECT_EQ(wagered, r.wagered);
      EXPECT_EQ(net, r.net);
      EXPECT_EQ(r.byBet.size(), 25u) << "every kind kept up decides";
    }
}

// With little cash the run goes on: cash is topped up by the starting cash, and the top-ups are not results.
TEST(Run, CashIsToppedUpAndTopUpsAreNotCounted) {
  sim::RunOptions options;
  options.rolls = 3000;
  options.table.startingCash = 20;
  options.winner = WinnerChoice::TakeDown;
  sim::StrategyBets("come-odds", 10, options.bets);
  sim::StrategyRun run(options);
  for (int i = 0; i < options.rolls; ++i) run.Roll();
  const sim::RunReport r = run.Report(1);
  EXPECT_GT(r.topUps, 0);
  EXPECT_EQ(r.toppedUp % 20, 0);
  EXPECT_GE(r.toppedUp, 20 * r.topUps);
  int64_t onTable = 0;
  for (const BetSlot& s : betSlots) onTable += game.*s.slot;
  EXPECT_EQ(r.net, game.cash + onTable - r.toppedUp - 20);
  EXPECT_GE(r.maxDrawdown, -r.net);
  EXPECT_EQ(r.unattributed, 0);
}

// The interval of a ratio of sums over clusters, worked by hand: shooters (r, s) = (1, 2), (-1, 2), (0, 2)
// give R = 0 and a spread of 2, so sd = sqrt(3/2 * 2) / 6.
TEST(Stats, RatioIntervalOfThreeShooters) {
  sim::Tally t;
  t.Add(2, 1);
  t.EndShooter();
  t.Add(1, -1);
  t.Add(1, 0);
  t.EndShooter();
  t.Add(2, 0);
  t.EndShooter();
  const sim::PerUnit p = sim::RatioInterval(t, 3);
  ASSERT_TRUE(p.defined);
  EXPECT_DOUBLE_EQ(p.value, 0);
  const double sd = std::sqrt(1.5 * 2) / 6;
  EXPECT_NEAR(p.high, 1.959963984540054 * sd, 1e-12);
  EXPECT_NEAR(p.low, -1.959963984540054 * sd, 1e-12);

  EXPECT_FALSE(sim::RatioInterval(sim::Tally{}, 3).defined) << "nothing wagered";
  const sim::PerUnit one = sim::RatioInterval(t, 1);
  EXPECT_TRUE(one.defined);
  EXPECT_TRUE(std::isnan(one.low)) << "one shooter has no spread";
}

struct NameCase {
  const char* name;
  const char* row;
};
const NameCase kNames[] = {
    {"passLine", "passLine"},
    {"passLineBet", "passLine"},
    {"Pass Line", "passLine"},
    {"PASS_LINE", "passLine"},
    {"Don't Pass", "dontPass"},
    {"dont-come", "dontCome"},
    {"Passline Odds", "passLineOdds"},
    {"Four", "place4"},
    {"placeBet10", "place10"},
    {"Hard Four", "hard4"},
    {"Hardways Four", "hard4"},
    {"hardSixBet", "hard6"},
    {"C and E", "cAndE"},
    {"&Any Craps", "anyCraps"},
    {"Come Six Odds", "comeOdds6"},
    {"dontComeOdds9", "dontComeOdds9"},
    {"Don't 10 Odds", "dontComeOdds10"},
    {"layOdds", "layOdds"},
};

TEST(Names, BetsAreFoundByShortSlotOrMenuName) {
  for (const NameCase& c : kNames) {
    const int row = sim::FindBetRow(c.name);
    ASSERT_GE(row, 0) << c.name;
    EXPECT_STREQ(sim::BetRows()[size_t(row)].name, c.row) << c.name;
  }
  for (const char* unknown : {"", "comeBet4", "dontComeBet6", "Eleven Odds", "x"})
    EXPECT_LT(sim::FindBetRow(unknown), 0) << unknown;
}

// Every bet of the table with a command-line name is found by it, on the table's slot and menu item.
TEST(Names, EveryBetOfTheTableRoundTripsThroughItsShortName) {
  int named = 0;
  for (const Bet& bet : bets) {
    if (bet.shortName[0] == '\0') continue;
    ++named;
    const int row = sim::FindBetRow(bet.shortName);
    ASSERT_GE(row, 0) << bet.shortName;
    const sim::BetRow& r = sim::BetRows()[size_t(row)];
    EXPECT_STREQ(r.name, bet.shortName);
    EXPECT_STREQ(r.slotName, betSlots[SlotNumber(bet.slot)].name) << bet.shortName;
    EXPECT_EQ(r.item, bet.menuItem) << bet.shortName;
  }
  EXPECT_EQ(named, 38);  // 25 flat bets, the pass line's odds, 6 come and 6 lay odds
}

struct CommandCase {
  const char* rule;
  std::vector<std::string> args;
  int status;
  const char* err;
};

const CommandCase kCommands[] = {
    {"no command", {}, 2, "zandek-sim: give a command: replay, run, odds or stats (see --help)\n"},
    {"an unknown strategy",
     {"run", "--strategy", "martingale"},
     2,
     "zandek-sim: no strategy is named \"martingale\" (see --help)\n"},
    {"an unknown bet", {"run", "--bet", "buy4=10"}, 2, "zandek-sim: no bet is named \"buy4\" (see --help)\n"},
    {"a folder is not a script", {"replay", "/"}, 2, "zandek-sim: line 1: cannot read the script: Is a directory\n"},
    {"a script the system cannot read",
     {"replay", "/proc/self/mem"},
     2,
     "zandek-sim: line 1: cannot read the script: Input/output error\n"},
    {"a bet beyond what 32-bit cash can hold",
     {"run", "--bet", "field=2147483647"},
     2,
     "zandek-sim: the bets could bring back $8589934588 on one roll, more than 32-bit cash can hold beside them (at "
     "most $1073741823); make them smaller\n"},
    {"one dollar past the most a Field bet can be",
     {"run", "--bet", "field=268435456"},
     2,
     "zandek-sim: the bets could bring back $1073741824 on one roll, more than 32-bit cash can hold beside them (at "
     "most $1073741823); make them smaller\n"},
    {"odds with no pass line to stand behind",
     {"run", "--bet", "passLineOdds=full"},
     2,
     "zandek-sim: the passLineOdds bet is never placed: odds need a passLine bet to stand behind\n"},
    {"odds on one number with only a don't bet",
     {"run", "--bet", "dontPass=10", "--bet", "comeOdds6=10"},
     2,
     "zandek-sim: the comeOdds6 bet is never placed: odds need a come bet to stand behind\n"},
    {"lay odds with only a pass line",
     {"run", "--bet", "passLine=10", "--bet", "layOdds=full"},
     2,
     "zandek-sim: the layOdds bet is never placed: odds need a dontPass or dontCome bet to stand behind\n"},
    {"sums that could leave 64 bits",
     {"run", "--rolls", "1000000000000", "--bet", "two=30000000"},
     2,
     "zandek-sim: --rolls 1000000000000 with these bets could count more dollars than 64 bits hold\n"},
    {"no jobs at all",
     {"run", "--strategy", "field", "--jobs", "0"},
     2,
     "zandek-sim: --jobs needs a whole number from 1 to 4096, not \"0\"\n"},
    {"a bet below the minimum",
     {"run", "--minimum", "10", "--bet", "field=5"},
     2,
     "zandek-sim: --bet field=5: the table would refuse it (the minimum is 10)\n"},
    {"a Horn that comes to less than the minimum",
     {"run", "--minimum", "10", "--bet", "horn=11"},
     2,
     "zandek-sim: --bet horn=11: the table would refuse it (the minimum is 10)\n"},
    {"full on a flat bet",
     {"run", "--bet", "field=full"},
     2,
     "zandek-sim: --bet field=full: only odds can be \"full\"\n"},
    {"both ways of naming bets",
     {"run", "--strategy", "field", "--bet", "seven=1"},
     2,
     "zandek-sim: give either --strategy or --bet, not both\n"},
    {"no bets", {"run", "--rolls", "10"}, 2, "zandek-sim: run needs --strategy NAME or --bet NAME=AMOUNT\n"},
    {"odds beyond triple",
     {"run", "--odds", "4", "--strategy", "field"},
     2,
     "zandek-sim: --odds needs a whole number from 1 to 3, not \"4\"\n"},
    {"a unit without a strategy",
     {"run", "--unit", "5", "--bet", "field=5"},
     2,
     "zandek-sim: --unit goes with --strategy\n"},
    {"an unknown winner choice",
     {"run", "--winner=all", "--strategy", "field"},
     2,
     "zandek-sim: --winner needs same, parlay or takedown\n"},
    {"a replay without a file",
     {"replay", "--seed", "3"},
     2,
     "zandek-sim: replay needs a FILE (or - for standard input)\n"},
    {"a missing script", {"replay", "/nonexistent/script"}, 2, "zandek-sim: cannot read /nonexistent/script\n"},
};

int Main(std::vector<std::string> args, const std::string& input, std::string& out, std::string& err) {
  return RunSim(std::move(args), input, out, err);
}

TEST(CommandLine, FaultyOptionsAreRefusedWithStatusTwo) {
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.rule);
    std::string out, err;
    EXPECT_EQ(Main(c.args, "", out, err), c.status);
    EXPECT_EQ(err, c.err);
  }
}

// The largest Field bet the run takes is booked to the dollar: cash that rises past 32 bits is banked and
// comes back before any top-up.
TEST(Run, TheLargestBetsAreBookedToTheDollar) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    sim::RunOptions options;
    options.rolls = 20000;
    options.seed = seed;
    options.bets = {sim::ReadBet("field=268435455", options.table)};
    const sim::RunReport r = sim::RunStrategy(options);
    EXPECT_EQ(r.unattributed, 0);
    EXPECT_EQ(r.decisions, 20000);
    ASSERT_EQ(r.byBet.size(), 1u);
    EXPECT_EQ(r.byBet[0].net, r.net);
    EXPECT_EQ(r.wagered, int64_t(268435455) * 20000);
  }
}

// Bets that ride past what 32-bit cash holds (a parlay of a large bet, odds behind it, a Lua script putting
// the largest amount it may on every come-out) are held at the most the run keeps on one bet and the rest
// is banked: the run's net is its bets' nets to the dollar, and the report says the cap was reached.
TEST(Run, MoneyAddsUpWhenBetsRidePastThe32BitCap) {
  const std::string script = ::testing::TempDir() + "zandek-largest-bets.lua";
  std::ofstream(script) << "function roll(t)\n"
                           "  if t.point == 0 then bet('passLine', 1073741823) end\n"
                           "  if t.point ~= 0 and t.passLineBet > 0 then bet('passLineOdds', 1073741823) end\n"
                           "  bet('twelve', 1073741823)\n"
                           "end\n"
                           "function win(t, w) return 'parlay' end\n";
  const struct {
    std::vector<const char*> bets;
    int64_t rolls;
    const char* file;
  } cases[] = {
      {{"passLine=500000000"}, 100000, nullptr},
      {{"passLine=1000000", "passLineOdds=full"}, 200000, nullptr},
      {{"come=2000000", "comeOdds=full", "place8=6000000"}, 200000, nullptr},
      {{"field=20000000", "hard6=1000000"}, 100000, nullptr},
      {{}, 20000, "lua"},
  };
  for (const auto& c : cases) {
    sim::RunOptions options;
    options.rolls = c.rolls;
    options.winner = WinnerChoice::Parlay;
    for (const char* b : c.bets) options.bets.push_back(sim::ReadBet(b, options.table));
    if (c.file) options.strategyFile = script;
    SCOPED_TRACE(c.file ? script : std::string(c.bets[0]));
    const sim::RunReport r = sim::RunStrategy(options);
    EXPECT_GT(r.heldAtCap, 0);
    EXPECT_EQ(r.unattributed, 0);
    int64_t byBet = 0;
    for (const sim::KindReport& k : r.byBet) byBet += k.net;
    EXPECT_EQ(byBet, r.net);
  }
  std::string out, err;
  EXPECT_EQ(Main({"run", "--bet", "passLine=500000000", "--winner", "parlay", "--rolls", "2000", "--jobs", "1"}, "",
                 out, err),
            0)
      << err;
  EXPECT_NE(out.find("\nheld at the cap "), std::string::npos) << out;
}

// The JSON report has the documented keys in their order, and a short run shows no progress line.
TEST(CommandLine, JsonReportHasItsKeysInOrder) {
  std::string out, err;
  ASSERT_EQ(Main({"run", "--strategy", "iron-cross", "--rolls", "500", "--winner", "takedown", "--json"}, "", out, err),
            0);
  EXPECT_EQ(err, "");
  size_t at = 0;
  for (const char* key :
       {"\"rolls\":500,", "\"decisions\":", "\"wagered\":", "\"net\":", "\"perUnit\":", "\"perUnitLow\":",
        "\"perUnitHigh\":", "\"byBet\":{\"field\":{\"decisions\":500,\"wagered\":5000,", "\"place5\":{", "\"place6\":{",
        "\"place8\":{",
        "\"pointsMade\":", "\"pointsLost\":", "\"maxDrawdown\":", "\"rollsPerSecond\":", "\"topUps\":"}) {
    const size_t next = out.find(key, at);
    ASSERT_NE(next, std::string::npos) << key << " after " << at << " in " << out;
    at = next;
  }
  EXPECT_EQ(out.back(), '\n');
  ASSERT_EQ(Main({"run", "--strategy", "field", "--rolls", "50"}, "", out, err), 0);
  EXPECT_NE(out.find("per unit"), std::string::npos);
  EXPECT_NE(out.find("\nfield "), std::string::npos);
}

// The JSON report spells its figures as it always has: whole numbers without a fraction ("-1", not
// "-1.0"), other figures to nine significant digits (also in exponent form), null where there is no
// figure or no interval, and the rolls a second as a whole number rounded to nearest, ties to even.
TEST(CommandLine, JsonReportSpellsItsFiguresAsBefore) {
  sim::RunReport r;
  r.rolls = 12;
  r.decisions = 7;
  r.wagered = 2147483647;
  r.net = -2147483648LL;
  r.perUnit = {true, -1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  sim::KindReport field;
  field.kind = sim::KindField;
  field.perUnit = {true, -0.0555555555555555, 0.0000123456789123, 1.0 / 3.0};
  sim::KindReport seven;
  seven.kind = sim::KindSeven;  // never decided: no figure at all
  sim::KindReport place6;
  place6.kind = sim::KindPlace6;
  place6.perUnit = {true, 0, -12.3456789012, 30};
  r.byBet = {field, seven, place6};
  r.pointsMade = 3;
  r.maxDrawdown = 40;
  r.rollsPerSecond = 2.5;
  r.shooters = 2;
  r.jobs = 2;
  EXPECT_EQ(sim::ReportJson(r),
            "{\"rolls\":12,\"decisions\":7,\"wagered\":2147483647,\"net\":-2147483648,\"perUnit\":-1,"
            "\"perUnitLow\":null,\"perUnitHigh\":null,\"byBet\":{\"field\":{\"decisions\":0,\"wagered\":0,\"net\":0,"
            "\"perUnit\":-0.0555555556,\"perUnitLow\":1.23456789e-05,\"perUnitHigh\":0.333333333},\"seven\":{"
            "\"decisions\":0,\"wagered\":0,\"net\":0,\"perUnit\":null,\"perUnitLow\":null,\"perUnitHigh\":null},"
            "\"place6\":{\"decisions\":0,\"wagered\":0,\"net\":0,\"perUnit\":0,\"perUnitLow\":-12.3456789,"
            "\"perUnitHigh\":30}},\"pointsMade\":3,\"pointsLost\":0,\"maxDrawdown\":40,\"rollsPerSecond\":2,"
            "\"topUps\":0,\"toppedUp\":0,\"placed\":0,\"shooters\":2,\"jobs\":2,\"heldAtCap\":0}\n");
  r.rollsPerSecond = 703421.5;
  EXPECT_NE(sim::ReportJson(r).find("\"rollsPerSecond\":703422,"), std::string::npos);
}

}  // namespace
