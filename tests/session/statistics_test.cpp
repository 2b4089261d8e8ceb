// Session statistics: the money and hands of replayed scripts, and the chi-square tests of the dice.
#include "session/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "session/play_time.h"
#include "tests/sim/sim_main.h"

namespace {

using Rolls = std::vector<std::pair<int, int>>;

std::string RollLines(const Rolls& rolls) {
  std::string script;
  for (const auto& [a, b] : rolls) script += "roll " + std::to_string(a) + " " + std::to_string(b) + "\n";
  return script;
}

SessionStatistics Count(const std::vector<std::pair<std::string, std::string>>& scripts) {
  SessionStatistics stats;
  for (const auto& [name, text] : scripts) {
    std::istringstream in(text);
    std::string error;
    EXPECT_TRUE(CountSessionScript(in, name, stats, error)) << name << ": " << error;
  }
  return stats;
}

// Every one of the 36 throws of two dice once.
Rolls EveryThrow() {
  Rolls rolls;
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) rolls.emplace_back(a, b);
  return rolls;
}

TEST(UpperGamma, AgreesWithItsClosedForms) {
  // Q(m, x) = e^-x (1 + x + ... + x^(m-1)/(m-1)!) for whole m; Q(1/2, x) = erfc(sqrt x) and
  // Q(5/2, x) = erfc(sqrt x) + e^-x 2 sqrt(x/pi) (1 + 2x/3) for halves. Both sides of a + 1 are taken,
  // where the series and the continued fraction take over from each other.
  auto whole = [](int m, double x) {
    double term = 1, sum = 1;
    for (int i = 1; i < m; ++i) sum += term *= x / i;
    return std::exp(-x) * sum;
  };
  auto half = [](double x) {
    return std::erfc(std::sqrt(x)) + std::exp(-x) * 2 * std::sqrt(x / M_PI) * (1 + 2 * x / 3);
  };
  for (double x : {0.01, 0.75, 2.5, 3.4, 3.6, 5.0, 9.0, 30.0, 80.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(RegularisedUpperGamma(1, x), std::exp(-x), 1e-13);
    EXPECT_NEAR(RegularisedUpperGamma(5, x), whole(5, x), 1e-13);
    EXPECT_NEAR(RegularisedUpperGamma(0.5, x), std::erfc(std::sqrt(x)), 1e-13);
    EXPECT_NEAR(RegularisedUpperGamma(2.5, x), half(x), 1e-13);
  }
  EXPECT_EQ(RegularisedUpperGamma(5, 0), 1.0);
  EXPECT_TRUE(std::isnan(RegularisedUpperGamma(0, 1)));
  EXPECT_TRUE(std::isnan(RegularisedUpperGamma(5, -1)));
}

TEST(UpperGamma, GivesTheTablesCriticalValuesOfChiSquare) {
  struct Row {
    double x;
    int degrees;
    double p;
  };
  // The printed tables of the chi-square distribution, to the figures they give.
  const Row rows[] = {{18.307, 10, 0.05}, {23.209, 10, 0.01}, {29.588, 10, 0.001}, {11.070, 5, 0.05},
                      {15.086, 5, 0.01},  {20.515, 5, 0.001}, {9.342, 10, 0.5},    {4.351, 5, 0.5}};
  for (const Row& r : rows) EXPECT_NEAR(ChiSquarePValue(r.x, r.degrees), r.p, r.p * 2e-3) << r.x;
}

TEST(SessionStatistics, ChiSquareOfASmallTableIsTheHandComputation) {
  // The 36 throws, with (6, 5) left out and (1, 1) twice: the totals 2 to 12 come 2 2 3 4 5 6 5 4 3 1 1
  // times against 1 2 3 4 5 6 5 4 3 2 1, so chi-square = (2-1)^2/1 + (1-2)^2/2 = 1.5, and
  // p = Q(5, 0.75) = e^-0.75 (1 + 0.75 + 0.75^2/2 + 0.75^3/6 + 0.75^4/24) = 0.4723666 x 2.1147461 = 0.998935.
  // Die 1 shows a one 7 times and a six 5 times, die 2 a one 7 times and a five 5 times, the rest 6
  // each against 6: chi-square = 1/6 + 1/6 = 1/3 each, p = Q(2.5, 1/6) = erfc(sqrt(1/6)) +
  // e^(-1/6) 2 sqrt(1/(6 pi)) (1 + 1/9) = 0.563703 + 0.433265 = 0.996969.
  Rolls rolls = EveryThrow();
  std::erase(rolls, std::pair{6, 5});
  rolls.emplace_back(1, 1);
  const SessionStatistics s = Count({{"small", RollLines(rolls)}});
  EXPECT_EQ(s.rolls, 36);
  EXPECT_EQ(s.totals, (std::array<int64_t, 11>{2, 2, 3, 4, 5, 6, 5, 4, 3, 1, 1}));
  EXPECT_EQ(s.die1, (std::array<int64_t, 6>{7, 6, 6, 6, 6, 5}));
  EXPECT_EQ(s.die2, (std::array<int64_t, 6>{7, 6, 6, 6, 5, 6}));
  const DiceTest totals = TestTotals(s.totals);
  EXPECT_NEAR(totals.chiSquare, 1.5, 1e-12);
  EXPECT_EQ(totals.degrees, 10);
  EXPECT_NEAR(totals.p, 0.998935, 1e-6);
  EXPECT_FALSE(totals.enoughRolls);  // a 2 is expected once: too few rolls to trust the test
  EXPECT_EQ(totals.verdict, "too few rolls to judge the dice");
  for (const auto& faces : {s.die1, s.die2}) {
    const DiceTest die = TestFaces(faces);
    EXPECT_NEAR(die.chiSquare, 1.0 / 3, 1e-12);
    EXPECT_EQ(die.degrees, 5);
    EXPECT_NEAR(die.p, 0.996969, 1e-6);
    EXPECT_TRUE(die.enoughRolls);
    EXPECT_EQ(die.verdict, "no sign of unfair dice");
  }
}

TEST(SessionStatistics, LoadedDiceReadAsUnfairAndFairOnesDoNot) {
  // Sixes twice as often: each die runs through 1 2 3 4 5 6 6, die 2 a step for every round of die 1,
  // so that every pair of the 49 comes equally often.
  Rolls loaded;
  const int faces[7] = {1, 2, 3, 4, 5, 6, 6};
  for (int round = 0; round < 10; ++round)
    for (int i = 0; i < 49; ++i) loaded.emplace_back(faces[i % 7], faces[i / 7]);
  Rolls fair;
  for (int round = 0; round < 10; ++round)
    for (const auto& t : EveryThrow()) fair.push_back(t);

  const SessionStatistics l = Count({{"loaded", RollLines(loaded)}});
  EXPECT_EQ(l.die1[5], 140);  // 2/7 of 490
  for (const DiceTest& t : {TestTotals(l.totals), TestFaces(l.die1), TestFaces(l.die2)}) {
    EXPECT_TRUE(t.enoughRolls);
    EXPECT_LT(t.p, 0.001);
    EXPECT_EQ(t.verdict, "the dice look unfair");
  }
  const SessionStatistics f = Count({{"fair", RollLines(fair)}});
  for (const DiceTest& t : {TestTotals(f.totals), TestFaces(f.die1), TestFaces(f.die2)}) {
    EXPECT_EQ(t.chiSquare, 0);
    EXPECT_EQ(t.p, 1);
    EXPECT_EQ(t.verdict, "no sign of unfair dice");
  }
}

TEST(SessionStatistics, VerdictsFollowThePValue) {
  const std::pair<double, const char*> rows[] = {{0.5, "no sign of unfair dice"},
                                                 {0.05, "no sign of unfair dice"},
                                                 {0.049, "a weak sign of unfair dice"},
                                                 {0.009, "a sign of unfair dice"},
                                                 {0.0009, "the dice look unfair"}};
  for (const auto& [p, words] : rows) EXPECT_EQ(DiceVerdict(p, true), words) << p;
  EXPECT_EQ(DiceVerdict(0.0001, false), "too few rolls to judge the dice");
}

TEST(SessionStatistics, MoneyHandsAndPointsAddUpOverSessions) {
  // Won: a pass line of 10 on a point of 8 that is made, then a natural (another 10).
  const std::string won = "menu 17 amount=10\nroll 4 4\nroll 5 3\nroll 3 4\n";
  // Lost: a pass line of 10 on a point of 4, a Six placed for 12, a 10, then the seven-out; a new game
  // then starts a new shooter, who throws twice.
  const std::string lost =
      "menu 17 amount=10\nroll 2 2\nmenu 22 amount=12\nroll 5 5\nroll 3 4\nmenu 1\nroll 1 1\nroll 2 1\n";
  const SessionStatistics s = Count({{"won", won}, {"lost", lost}});
  EXPECT_EQ(s.sessions, 2);
  EXPECT_EQ(s.rolls, 8);
  EXPECT_EQ(s.net, 20 - 22);
  EXPECT_EQ(s.bestNet, 20);
  EXPECT_EQ(s.bestName, "won");
  EXPECT_EQ(s.worstNet, -22);
  EXPECT_EQ(s.worstName, "lost");
  EXPECT_EQ(s.longestHand, 3);  // 4, 10, seven-out; the won session's shooter is still rolling after 3
  EXPECT_EQ(s.pointsMade, 1);
  EXPECT_EQ(s.pointsLost, 1);
  const std::vector<std::pair<std::string, int64_t>> byBet = {{"Pass Line", 10 + 10 - 10}, {"Place Six", -12}};
  EXPECT_EQ(s.netByBet, byBet);
}

// The hours played are the stretches between a script's time stamps: an idle one counts ten minutes at
// most, the time before a "started" stamp (the game was not running) and a clock set back count nothing,
// and a line that only looks like a stamp is a comment like any other.
TEST(SessionStatistics, HoursPlayedAreTheStampedStretchesWithIdleOnesCut) {
  const std::string evening =
      "# started 2026-12-26T20:00:00Z\nmenu 17 amount=10\n# at 2026-12-26T20:09:00Z\nroll 3 4\n"
      "# at 2026-12-26T25:00:00Z\n#at 2026-12-26T20:10:00Z\n# at 2026-12-26T20:18:00\n"
      "# at 2026-12-26T20:18:00Z\nroll 2 2\n  # at 2026-12-26T21:18:00Z  \nroll 4 4\n";  // 9 + 9 + 10 minutes
  const std::string resumed =
      "# at 2026-12-27T09:00:00Z\nroll 1 1\n# started 2026-12-28T10:00:00Z\n# at 2026-12-28T10:05:30Z\n"
      "# at 2026-12-28T09:00:00Z\n# at 2026-12-28T10:07:30Z\nroll 6 6\n";  // 5.5 + 0 + 2 minutes
  const SessionStatistics s = Count({{"evening", evening}, {"resumed", resumed}, {"unstamped", "roll 3 4\n"}});
  EXPECT_EQ(s.secondsPlayed, (28 * 60) + (7 * 60 + 30));
  EXPECT_EQ(s.rolls, 6);
  const std::string text = StatisticsText(s);
  EXPECT_EQ(text.substr(0, text.find("Net:")), "Sessions: 3\nRolls: 6\nTime played: 36 min\n");
  EXPECT_EQ(TimeStampLine(1798315200, true), "# started 2026-12-26T20:00:00Z");
}

TEST(SessionStatistics, AFaultyScriptAddsNothingAndNamesItsLine) {
  SessionStatistics stats = Count({{"good", "roll 3 4\n"}});
  std::istringstream bad("roll 3 4\n# a comment\nroll 7 1\n");
  std::string error;
  EXPECT_FALSE(CountSessionScript(bad, "bad", stats, error));
  EXPECT_EQ(error, "line 3: face 7 is not 1 to 6");
  EXPECT_EQ(stats.sessions, 1);
  EXPECT_EQ(stats.rolls, 1);
}

TEST(StatsCommand, PrintsOneJsonObjectOverEveryFile) {
  std::string out, err;
  const std::string path = testing::TempDir() + "stats_command_session.zsession";
  {
    std::ofstream file(path);
    file << "# ZANDEK! session script\n# started 2026-12-26T20:00:00Z\nmenu 17 amount=10\n"
            "# at 2026-12-26T20:09:00Z\nroll 3 4\n";
  }
  ASSERT_EQ(RunSim({"stats", "--json", path, "-"}, "roll 6 6\nroll 6 5\n", out, err), 0) << err;
  const nlohmann::json j = nlohmann::json::parse(out);
  EXPECT_EQ(j["sessions"], 2);
  EXPECT_EQ(j["rolls"], 3);
  EXPECT_DOUBLE_EQ(j["hoursPlayed"].get<double>(), 0.15);
  EXPECT_EQ(j["net"], 10);
  EXPECT_EQ(j["totals"], nlohmann::json::parse("[0,0,0,0,0,1,0,0,0,1,1]"));
  // A 7, an 11 and a 12 in 3 rolls, expected 1/2, 1/6 and 1/12 times: (1-1/2)^2/(1/2) + (1-1/6)^2/(1/6)
  // + (1-1/12)^2/(1/12), plus every count expected and never seen (3 - 1/2 - 1/6 - 1/12).
  const double chi = 0.5 + 25.0 / 6 + 121.0 / 12 + (3 - 0.5 - 1.0 / 6 - 1.0 / 12);
  EXPECT_NEAR(j["chiSquareTotals"].get<double>(), chi, 1e-9);
  EXPECT_NEAR(j["pTotals"].get<double>(), ChiSquarePValue(chi, 10), 1e-12);

  EXPECT_EQ(RunSim({"stats", "--help"}, "", out, err), 0);
  EXPECT_NE(out.find("no sign of unfair dice"), std::string::npos);
  EXPECT_EQ(RunSim({"stats", "-"}, "roll 0 1\n", out, err), 2);
  EXPECT_EQ(err, "zandek-sim: standard input: line 1: face 0 is not 1 to 6\n");
  EXPECT_EQ(RunSim({"stats"}, "", out, err), 2);
}

}  // namespace
