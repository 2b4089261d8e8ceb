// Strategies compared on the same dice, sessions that can be lost, recorded dice, and what the command refuses.
#include "sim/compare.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sim/compare_report.h"
#include "sim/dice_file.h"
#include "sim/lab.h"
#include "tests/sim/sim_main.h"

namespace {

using Json = nlohmann::json;

sim::Contender Named(const std::string& text) {
  return sim::ReadContender(text, 10, TableSettings{});
}

std::string Temp(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))).string();
}

// One unit on the pass line at each decision wins with p = 244/495: from b units the chance of reaching g
// units before ruin is (1 - (q/p)^b) / (1 - (q/p)^g), q/p = 251/244. Each session plays until one of them.
TEST(Sessions, TheGoalIsReachedAsOftenAsTheGamblersRuinFormulaSays) {
  struct Case {
    int64_t bankroll, goal;  // in units of $10
  };
  const Case cases[] = {{1, 2}, {2, 8}, {5, 10}, {10, 15}, {4, 5}};
  const double ratio = 251.0 / 244.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bankroll) + " units for " + std::to_string(c.goal));
    sim::RunOptions options;
    options.seed = uint32_t(11 + c.bankroll);
    sim::SessionRules rules;
    rules.bankroll = 10 * c.bankroll;
    rules.winGoal = 10 * c.goal;
    rules.sessions = 20000;
    rules.rolls = 1000000;
    const sim::CompareReport r = sim::RunCompare(options, {Named("passLine=10")}, rules, 4);
    const sim::SessionFigures& f = r.rows[0].sessions;
    const double exact = (1 - std::pow(ratio, double(c.bankroll))) / (1 - std::pow(ratio, double(c.goal)));
    EXPECT_LE(f.chances[sim::EndGoal].low, exact);
    EXPECT_GE(f.chances[sim::EndGoal].high, exact);
    EXPECT_EQ(f.ends[sim::EndGoal] + f.ends[sim::EndRuin], rules.sessions);  // none ran out of rolls
    // Every session ended at one of its two marks: the net is what they say.
    EXPECT_EQ(r.rows[0].run.net,
              f.ends[sim::EndGoal] * (rules.winGoal - rules.bankroll) - f.ends[sim::EndRuin] * rules.bankroll);
  }
}

// The stop-loss ends a session once that much is lost; the percentiles hold the bankroll's spread.
TEST(Sessions, StopLossEndsASessionAndThePercentilesFollowTheMoney) {
  sim::RunOptions options;
  sim::SessionRules rules;
  rules.bankroll = 100;
  rules.stopLoss = 30;
  rules.sessions = 2000;
  rules.rolls = 200;
  rules.percentiles = true;
  const sim::CompareReport r = sim::RunCompare(options, {Named("field")}, rules, 3);
  const sim::SessionFigures& f = r.rows[0].sessions;
  EXPECT_GT(f.ends[sim::EndStopLoss], 0);
  EXPECT_EQ(f.ends[sim::EndRuin], 0);  // $10 a roll never takes more than the last $70 at once
  ASSERT_EQ(f.byRoll.size(), size_t(rules.rolls));
  // After one roll of a $10 field bet: lost ($90), even money ($110) or double on 2 ($120).
  EXPECT_EQ(f.byRoll[0].p10, 90);
  EXPECT_EQ(f.byRoll[0].p90, 110);
  for (const sim::MoneyAtRoll& m : f.byRoll) {
    EXPECT_LE(m.p10, m.p50);
    EXPECT_LE(m.p50, m.p90);
    EXPECT_GE(m.p10, rules.bankroll - rules.stopLoss - 10);  // stopped once $30 is lost
  }
  EXPECT_NEAR(f.length.value * double(f.sessions), double(r.rows[0].run.rolls), 1e-6);
}

// Two copies of one strategy play the same throws and differ by nothing at all, interval included.
TEST(Compare, AStrategyComparedWithItselfDiffersByExactlyZero) {
  const std::string molly = std::string(ZANDEK_SOURCE_DIR) + "/sim/strategies/molly.lua";
  for (const std::string& s : {std::string("iron-cross"), std::string("come-odds"), molly}) {
    SCOPED_TRACE(s);
    for (bool sessions : {false, true}) {
      sim::RunOptions options;
      options.rolls = 300000;
      sim::SessionRules rules;
      if (sessions) {
        rules.bankroll = 300;
        rules.sessions = 500;
        rules.rolls = 300;
        rules.winGoal = 450;
      }
      const sim::CompareReport r = sim::RunCompare(options, {Named(s), Named(s)}, rules, 4);
      ASSERT_EQ(r.pairs.size(), 1u);
      const sim::PairReport& p = r.pairs[0];
      for (const sim::Difference* d : {&p.perUnit, &p.perRoll}) {
        EXPECT_TRUE(d->defined);
        EXPECT_EQ(d->value, 0.0);
        EXPECT_EQ(d->low, 0.0);
        EXPECT_EQ(d->high, 0.0);
      }
      if (sessions) {
        EXPECT_EQ(p.ruin.high, 0.0);
      }
      EXPECT_GT(r.rows[0].run.wagered, 0);
    }
  }
}

// Pass line with double odds gives back 1/165 of what it wagers, Don't Pass 27/1925 of its decisions (the
// barred 2 decides nothing): the difference on the same 10^7 rolls has 46/5775 inside its interval, and
// each strategy on its own plays what run plays on those dice.
TEST(Compare, PassOddsAgainstDontPassContainsTheExactDifferenceOfTheirEdges) {
  sim::RunOptions options;
  options.rolls = 10000000;
  options.seed = 5;
  const sim::CompareReport r = sim::RunCompare(options, {Named("pass-odds"), Named("dontPass=10")}, {}, 6);
  const sim::Difference& d = r.pairs[0].perUnit;
  EXPECT_LT(d.low, 46.0 / 5775.0);
  EXPECT_GT(d.high, 46.0 / 5775.0);
  EXPECT_EQ(r.rows[0].run.shooters, r.rows[1].run.shooters);
  EXPECT_EQ(r.rows[0].run.rolls, 10000000);
}

// The figures are the same whatever the number of threads: text, JSON and the percentiles' CSV.
TEST(Compare, TheReportDoesNotDependOnTheJobs) {
  const std::string csv = Temp("compare-csv");
  std::vector<std::string> outputs, files;
  for (const char* jobs : {"1", "3", "8"}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"compare", "pass-odds", "iron-cross", "field", "--rolls", "400000", "--json"},
          std::vector<std::string>{"compare", "place-6-8", "hardways", "--bankroll", "200", "--sessions", "300",
                                   "--session-rolls", "700", "--stop-loss", "150", "--win-goal", "300", "--csv",
                                   csv}}) {
      std::vector<std::string> a = args;
      a.insert(a.end(), {"--jobs", jobs});
      std::string out, err;
      ASSERT_EQ(RunSim(a, "", out, err), 0) << err;
      outputs.push_back(out);
    }
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    files.push_back(text.str());
  }
  for (size_t i = 2; i < outputs.size(); ++i) EXPECT_EQ(outputs[i], outputs[i % 2]);
  EXPECT_EQ(files[1], files[0]);
  EXPECT_EQ(files[2], files[0]);
  EXPECT_EQ(files[0].substr(0, 34), "strategy,roll,p10,p50,p90,ruined\np");
  EXPECT_EQ(std::count(files[0].begin(), files[0].end(), '\n'), 1 + 2 * 700);
  std::filesystem::remove(csv);
}

// Within one block every strategy plays the throws of run's one table on the same seed.
TEST(Compare, EachStrategyOfAShortComparisonPlaysWhatRunPlays) {
  std::string out, err;
  ASSERT_EQ(RunSim({"compare", "come-odds", "hardways", "--rolls", "30000", "--seed", "9", "--json"}, "", out, err), 0)
      << err;
  const Json compared = Json::parse(out);
  for (size_t s = 0; s < 2; ++s) {
    const std::string name = compared["strategies"][s]["strategy"];
    ASSERT_EQ(
        RunSim({"run", "--strategy", name, "--rolls", "30000", "--seed", "9", "--jobs", "1", "--json"}, "", out, err),
        0)
        << err;
    const Json run = Json::parse(out);
    for (const char* key : {"decisions", "wagered", "net", "perUnit", "perUnitLow", "shooters", "maxDrawdown"})
      EXPECT_EQ(compared["strategies"][s][key], run[key]) << name << " " << key;
  }
}

TEST(Dice, EveryFormOfAThrowIsRead) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> throws;
  };
  const Case cases[] = {
      {"3 4\n6 6\n", {{3, 4}, {6, 6}}},
      {"die1,die2\n1,2\n 5 , 6 \n", {{1, 2}, {5, 6}}},
      {"# started 2026-12-26T20:00:00Z\nconfig cash 1000\nmenu 23 10\nroll 2 5\nwinner 1\nclick 3 4\nroll 1 1\n",
       {{2, 5}, {1, 1}}},
      {"\n# a comment\n4\t3\r\n", {{4, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    std::vector<std::pair<int, int>> got;
    for (const sim::DiceThrow& t : sim::ReadDice(in, "f")) got.push_back({t.face1, t.face2});
    EXPECT_EQ(got, c.throws);
  }
}

TEST(Dice, ALineThatIsNoThrowIsNamed) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"3 4\n7 1\n", "f: line 2: \"7 1\" is no throw (two faces from 1 to 6, as \"3 4\" or \"3,4\")"},
      {"3 4\nroll 3\n", "f: line 2: \"roll 3\" is no throw (a roll line needs two faces, 1 to 6)"},
      {"1 2 3\n", "f: line 1: \"1 2 3\" is no throw (two faces from 1 to 6, as \"3 4\" or \"3,4\")"},
      {"seven\n2 2\n", "f: line 1: \"seven\" is no throw (two faces from 1 to 6, as \"3 4\" or \"3,4\")"},
      {"3,4\n1,,2\n", "f: line 2: \"1,,2\" is no throw (two faces from 1 to 6, as \"3 4\" or \"3,4\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    try {
      sim::ReadDice(in, "f");
      ADD_FAILURE() << "read";
    } catch (const sim::Fault& f) {
      EXPECT_EQ(f.what, c.fault);
    }
  }
}

// A run recorded as a script and played again from its roll lines throws the same dice: the same figures.
// Sessions on the file take their throws in turn, and the run ends with the file and says so.
TEST(Dice, ARecordedRunPlaysBackFromItsRollLines) {
  const std::string script = Temp("dice-script");
  std::string out, err, again;
  ASSERT_EQ(RunSim({"run", "--strategy", "come-odds", "--rolls", "3000", "--seed", "4", "--jobs", "1", "--record",
                    script, "--json"},
                   "", out, err),
            0)
      << err;
  ASSERT_EQ(RunSim({"run", "--strategy", "come-odds", "--dice", script, "--json"}, "", again, err), 0) << err;
  Json first = Json::parse(out), second = Json::parse(again);
  EXPECT_EQ(second["dice"], Json({{"throws", 3000}, {"ended", true}}));
  for (const char* key : {"rolls", "decisions", "wagered", "net", "pointsMade", "shooters", "maxDrawdown"})
    EXPECT_EQ(first[key], second[key]) << key;

  ASSERT_EQ(RunSim({"compare", "field", "hardways", "--dice", script, "--bankroll", "100", "--sessions", "40",
                    "--session-rolls", "100", "--json"},
                   "", out, err),
            0)
      << err;
  const Json j = Json::parse(out);
  EXPECT_EQ(j["dice"]["ended"], true);
  for (const Json& s : j["strategies"]) {
    const Json& ends = s["sessions"]["ends"];
    EXPECT_EQ(s["sessions"]["played"], 30);  // 3000 throws, 100 a session
    EXPECT_EQ(ends["ruin"]["sessions"].get<int>() + ends["rolls"]["sessions"].get<int>() +
                  ends["dice"]["sessions"].get<int>(),
              30);
  }
  std::filesystem::remove(script);
}

// What the command refuses: a clear message, status 2, and no file written.
TEST(Compare, BadInputIsRefusedAndNothingIsWritten) {
  const std::string csv = Temp("refused-csv"), lua = Temp("broken") + ".lua", dice = Temp("bad-dice");
  std::ofstream(lua) << "function roll(t) bet(\n";
  std::ofstream(dice) << "3 4\n2 9\n";
  const std::vector<std::string> sessions = {"--sessions", "10", "--session-rolls", "10", "--csv", csv};
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  auto with = [&](std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const Case cases[] = {
      {{"compare", "pass-odds"}, "compare takes two to four strategies, not 1"},
      {{"compare", "a", "b", "c", "d", "e"}, "compare takes two to four strategies, not 5"},
      {{"compare", "pass-odds", "craps-king"}, "no strategy is named \"craps-king\""},
      {{"compare", "pass-odds", "/nonexistent/x.lua"}, "/nonexistent/x.lua"},
      {{"compare", "pass-odds", lua}, lua},
      {with({"compare", "pass-odds", "field", "--bankroll", "9"}, sessions),
       "--bankroll $9 is below one unit of pass-odds ($10)"},
      {with({"run", "--strategy", "field", "--bankroll", "100", "--win-goal", "100"}, sessions),
       "--win-goal 100 is not above the bankroll $100"},
      {with({"run", "--strategy", "field", "--bankroll", "100", "--stop-loss", "101"}, sessions),
       "--stop-loss needs a whole number from 1 to 100, not \"101\""},
      {{"run", "--strategy", "field", "--bankroll", "100", "--sessions", "0", "--session-rolls", "10"},
       "--sessions needs a whole number from 1 to 10000000, not \"0\""},
      {{"run", "--strategy", "field", "--bankroll", "100", "--sessions", "10", "--session-rolls", "1000001"},
       "--session-rolls needs a whole number from 1 to 1000000, not \"1000001\""},
      {{"compare", "field", "hardways", "--bankroll", "100", "--sessions", "10000000", "--session-rolls", "10000"},
       "are more than 100000000000 rolls in all for 2 strategies"},
      {with({"run", "--strategy", "field", "--bankroll", "100", "--sessions", "100000", "--session-rolls", "1000"},
            {"--csv", csv}),
       "may be at most 50000000"},
      {{"run", "--strategy", "field", "--bankroll", "100"},
       "sessions need --bankroll, --sessions and --session-rolls together"},
      {with({"run", "--strategy", "field", "--dice", dice, "--bankroll", "100"}, sessions),
       "line 2: \"2 9\" is no throw"},
      {{"compare", "field", "hardways", "--csv", csv}, "--csv goes with --bankroll"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    EXPECT_EQ(RunSim(c.args, "", out, err), 2);
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
    EXPECT_EQ(err.rfind("zandek-sim: ", 0), 0u) << err;
    EXPECT_EQ(out, "");
    EXPECT_FALSE(std::filesystem::exists(csv));
  }
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    EXPECT_EQ(entry.path().string().rfind(csv, 0), std::string::npos) << entry.path();
  std::filesystem::remove(lua);
  std::filesystem::remove(dice);
}

}  // namespace

namespace {

// The lab's money and bets in the table's words, and the choices it refuses before anything is played.
TEST(Lab, MoneyAndBetsInTheTablesWords) {
  const std::pair<double, const char*> money[] = {{12, "$12"},    {-4.5, "-$4.50"},       {0.004, "$0"},
                                                  {-0.004, "$0"}, {1234.567, "$1234.57"}, {-0.1, "-$0.10"}};
  for (const auto& [dollars, text] : money) EXPECT_EQ(sim::Money(dollars), text) << dollars;
  EXPECT_EQ(sim::BetsInWords(Named("iron-cross")), "Field $10, Five $10, Six $12, Eight $12");
  EXPECT_EQ(sim::BetsInWords(Named("come-odds")),
            "Pass Line $10, Pass Line Odds at full odds, Come $10 (up to 2), Come Odds at full odds");
  EXPECT_EQ(sim::BetsInWords(Named("hard6=5+layOdds=full+dontPass=5")),
            "Hard Six $5, Don't Odds at full odds, Don't Pass $5");
}

TEST(Lab, AChoiceThatCannotBePlayedIsRefusedInWords) {
  struct Case {
    sim::LabChoice choice;
    const char* fault;
  };
  auto with = [](std::vector<std::string> strategies, int64_t bankroll, int64_t stopLoss, int64_t goal) {
    sim::LabChoice c;
    c.strategies = std::move(strategies);
    c.bankroll = bankroll;
    c.stopLoss = stopLoss;
    c.winGoal = goal;
    return c;
  };
  const Case cases[] = {
      {with({"", "", "", ""}, 300, 0, 0), "choose at least one strategy"},
      {with({"pass-odds", "come-odds", "field", "hardways", "iron-cross"}, 300, 0, 0),
       "the lab compares at most four strategies"},
      {with({"", "field"}, 9, 0, 0), "the bankroll $9 is below one unit of field ($10)"},
      {with({"field"}, 300, 301, 0), "the stop-loss must be at most the bankroll $300"},
      {with({"field"}, 300, 0, 300), "the goal must be above the bankroll $300"},
  };
  for (const Case& c : cases) {
    std::vector<sim::Contender> contenders;
    sim::SessionRules rules;
    try {
      sim::LabSetUp(c.choice, TableSettings{}, contenders, rules);
      ADD_FAILURE() << "taken: " << c.fault;
    } catch (const sim::Fault& f) {
      EXPECT_EQ(f.what, c.fault);
    }
  }
  std::vector<sim::Contender> contenders;
  sim::SessionRules rules;
  sim::LabSetUp(with({"", "field", "", "dontPass=5"}, 300, 100, 400), TableSettings{}, contenders, rules);
  ASSERT_EQ(contenders.size(), 2u);  // the empty boxes left out
  EXPECT_EQ(rules.stopLoss, 100);
  EXPECT_TRUE(rules.percentiles);
}

}  // namespace
