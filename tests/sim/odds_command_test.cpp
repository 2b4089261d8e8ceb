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
