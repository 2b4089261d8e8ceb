// zandek-sim odds: the command's options, its JSON lines and its faults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sim/sim.h"
#include "tests/sim/sim_main.h"

namespace {

// Runs the odds command in-process and checks what it prints, as JSON and as a text table, and how
// it ends on faulty options. Each test passes its options to Odds, which captures the status and
// both outputs and parses the lines that start with a brace; Find then picks one row by bet name
// and odds multiple. Expected values are mostly exact fractions of the stake, so they don't depend
// on how a percentage is rounded.
struct Output {
  int status = 0;
  std::string out, err;
  std::vector<nlohmann::json> lines;
};

Output Odds(std::vector<std::string> words) {
  words.insert(words.begin(), "odds");
  Output o;
  o.status = RunSim(std::move(words), "", o.out, o.err);
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') o.lines.push_back(nlohmann::json::parse(line));
  return o;
}

// A row without an "odds" key reads as 0, so the default finds the plain bet. The pointer goes
// into o.lines, so o must outlive it; no match gives null.
const nlohmann::json* Find(const Output& o, const std::string& bet, int odds = 0) {
  for (const nlohmann::json& j : o.lines)
    if (j["bet"] == bet && j.value("odds", 0) == odds) return &j;
  return nullptr;
}

TEST(OddsCommand, JsonLinesCarryTheKeysInOrder) {
  const Output o = Odds({"--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json* pass = Find(o, "Pass Line");
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(o.out.substr(0, o.out.find('\n')).find("{\"bet\":"), 0u);
  EXPECT_EQ((*pass)["stake"], 10);
  EXPECT_EQ((*pass)["expectedNet"], "-7/495");
  EXPECT_DOUBLE_EQ((*pass)["houseEdgePercent"].get<double>(), 1.414);
  EXPECT_FALSE(pass->contains("odds"));
  // a line bet again with single, double and triple odds
  for (int m : {1, 2, 3}) EXPECT_NE(Find(o, "Pass Line", m), nullptr) << m;
  const nlohmann::json* doubleOdds = Find(o, "Pass Line", 2);
  ASSERT_NE(doubleOdds, nullptr);
  // Two units of odds ride on the 24 of 36 come-outs that set a point, so the average stake is 1 +
  // 2 * 24/36 = 7/3, and -7/495 divided by 7/3 is -1/165.
  EXPECT_EQ((*doubleOdds)["perTotalStaked"], "-1/165");
  const nlohmann::json* six = Find(o, "Six");
  ASSERT_NE(six, nullptr);
  EXPECT_EQ((*six)["stake"], 6);  // $10 buys one unit of 6
  EXPECT_EQ((*six)["pays"], "7 to 6, in units of $6");
  EXPECT_EQ((*Find(o, "Horn"))["expectedNet"], "0/1");
}

TEST(OddsCommand, OptionsChangeTheTable) {
  const Output twelve = Odds({"--stake", "12", "--odds", "3", "--json"});
  EXPECT_EQ((*Find(twelve, "Six"))["stake"], 12);
  EXPECT_EQ(Find(twelve, "Pass Line", 2), nullptr);
  EXPECT_NE(Find(twelve, "Pass Line", 3), nullptr);

  const Output working = Odds({"--working=1", "--json"});
  // 5 ways to roll a six against 6 sevens: (5 - 6) / 11.
  EXPECT_EQ((*Find(working, "Big Six"))["expectedNet"], "-1/11");

  // while a point is on the strip takes Don't Come bets, not Don't Pass
  const Output point = Odds({"--during-point", "--json"});
  EXPECT_NE(Find(point, "Don't Come"), nullptr);
  EXPECT_EQ(Find(point, "Don't Pass"), nullptr);
  // No come-out wins are left: points weighted by 3, 4 and 5 ways give -(3/3 + 4/5 + 5/11) / 12 =
  // -31/165.
  EXPECT_EQ((*Find(point, "Pass Line"))["expectedNet"], "-31/165");
}

TEST(OddsCommand, RowsAreCheapestFirst) {
  const Output o = Odds({"--json", "--odds", "2"});
  double last = -1e9;
  for (const nlohmann::json& j : o.lines) {
    if (j.contains("odds")) continue;  // odds rows follow their bet
    const double edge = j["houseEdgePercent"].get<double>();
    EXPECT_GE(edge, last) << j.dump();
    last = edge;
  }
}

TEST(OddsCommand, FaultyOptionsExitWithTwo) {
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"--odds", "4"}, {"--stake", "0"}, {"--stake"}, {"--working", "2"}, {"--stake", "ten"}, {"--bogus"}}) {
    const Output o = Odds(words);
    EXPECT_EQ(o.status, 2) << words[0];
    EXPECT_EQ(o.err.rfind("zandek-sim: ", 0), 0u) << o.err;
  }
}

TEST(OddsCommand, TextTableShowsFractionAndPercent) {
  const Output o = Odds({});
  ASSERT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("-7/495"), std::string::npos);
  EXPECT_NE(o.out.find("1.414"), std::string::npos);
  EXPECT_NE(o.out.find("Pays more than the usual casino rule"), std::string::npos);
}

}  // namespace

// Each preset's exact edges, as zandek-sim odds --table gives them, against fractions worked out by hand.
// A bet alone is per dollar staked per bet resolved; with odds, per dollar of flat bet and odds together.
TEST(OddsCommand, EachPresetsEdgesAreTheHandWorkedFractions) {
  struct Case {
    const char* table;
    const char* bet;
    bool withOdds;
    const char* fraction;
  };
  const Case cases[] = {
      // Field, 2 and 12 doubled: 16 of 36 win, 2 of them twice: (14 + 2 * 2 - 20) / 36
      {"strip", "Field", false, "-1/18"},
      // and the 12 tripled: (14 + 2 + 3 - 20) / 36
      {"downtown", "Field", false, "-1/36"},
      // a Big Six that works on every roll and loses to any seven: 5 ways to win, 6 to lose
      {"strip", "Big Six", false, "-1/11"},
      // the pass line, -7/495 per flat bet; 3-4-5x odds taken in full add 3/36 * 3 * 2 + 4/36 * 4 * 2 +
      // 5/36 * 5 * 2 = 25/9 of odds at no edge (each win of $30, $40, $50 is paid whole): -7/495 / (34/9)
      {"strip", "Pass Line", true, "-7/1870"},
      // 10x: 24/36 * 10 = 20/3 of odds: -7/495 / (23/3)
      {"downtown", "Pass Line", true, "-7/3795"},
      // 100x: 200/3 of odds: -7/495 / (203/3)
      {"hundred", "Pass Line", true, "-1/4785"},
      // the bar 12: the Don't Pass wins 949 and loses 976 of 1925 decided games
      {"strip", "Don't Pass", false, "-27/1925"},
      // 30 for 1 is 29 to 1 on one roll in 36: (29 - 35) / 36
      {"for-one", "Two", false, "-1/6"},
      // 15 for 1 on two rolls in 36: (2 * 14 - 34) / 36
      {"for-one", "Eleven", false, "-1/6"},
      // 10 for 1 is the classic 9 to 1: 1 way against 10
      {"for-one", "Hard Six", false, "-1/11"},
      // split C and E from 8 for 1 and 15 for 1: craps 3 to 1 (4 ways), eleven 13 to 2 (2 ways): (12 + 13 - 30) / 36
      {"for-one", "C and E", false, "-5/36"},
      // split Horn on $8: 27 to 4 on 2 and 12, 3 to 1 on 3 and 11: (2 * 27/4 + 4 * 3 - 30) / 36
      {"downtown", "Horn", false, "-1/8"},
      // the classic table as before: its Horn pays the whole bet, 30 to 4 and 15 to 4: (15 + 15 - 30) / 36
      {"classic", "Horn", false, "0/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.bet);
    const Output o = Odds({"--table", c.table, "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    const nlohmann::json* line = nullptr;
    for (const nlohmann::json& j : o.lines)
      if (j["bet"] == c.bet && j.contains("odds") == c.withOdds) line = &j;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ((*line)[c.withOdds ? "perTotalStaked" : "expectedNet"], c.fraction);
  }
}

// A table that sets its own odds shows its line bets once, with its limits; a bad file ends with status 2.
TEST(OddsCommand, ATablesOwnOddsAndABadFile) {
  const Output strip = Odds({"--table", "strip", "--json"});
  int passLines = 0;
  for (const nlohmann::json& j : strip.lines)
    if (j["bet"] == "Pass Line" && j.contains("odds")) {
      ++passLines;
      EXPECT_EQ(j["odds"], "3-4-5x");
    }
  EXPECT_EQ(passLines, 1);
  const Output bad = Odds({"--table", "/no/such.table"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "zandek-sim: /no/such.table: no such preset or readable file\n");
}
