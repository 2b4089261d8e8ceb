// Statistics over session scripts: each one replayed on a table of its own, the money and the dice counted.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/table_rules.h"

// What the sessions counted so far add up to.
struct SessionStatistics {
  int64_t sessions = 0;
  int64_t rolls = 0;
  int64_t secondsPlayed = 0;  // summed from the scripts' time stamps
  int64_t net = 0;            // the sum of every decided bet's result: a won bet's winnings, minus a lost bet's stake
  // The best and the worst session by net, with its name (0 and "" before the first session).
  int64_t bestNet = 0, worstNet = 0;
  std::string bestName, worstName;
  int64_t longestHand = 0;  // the most rolls of one shooter, from the first come-out to the seven-out
  int64_t pointsMade = 0, pointsLost = 0;
  // The net of each kind of bet, as its winner dialog titles it, in the order first decided.
  std::vector<std::pair<std::string, int64_t>> netByBet;
  std::array<int64_t, 11> totals{};       // how often each total came, 2 to 12
  std::array<int64_t, 6> die1{}, die2{};  // how often each die showed each face, 1 to 6
  // Each session's name and net, in the order counted (kept sessions by their dated names: by time).
  std::vector<std::pair<std::string, int64_t>> sessionNets;
};

// Replays one session script (the language of zandek-sim replay) on a table of its own and adds what it
// did to `stats` under `name`. A script that cannot be played through adds nothing: false, and what is
// wrong as "line N: ...".
// A script that names no table is played at `rules`.
bool CountSessionScript(std::istream& script, const std::string& name, SessionStatistics& stats, std::string& error,
                        const std::shared_ptr<const TableRules>& rules = ClassicRules());

// How often each total should have come in `rolls` rolls of fair dice.
std::array<double, 11> ExpectedTotals(int64_t rolls);

// The chi-square test of counts against what fair dice give.
struct DiceTest {
  double chiSquare = 0;
  int degrees = 0;           // of freedom: the counts less one
  double p = 1;              // the chance that fair dice stray at least this far
  bool enoughRolls = false;  // every count expected at least 5 times: the test can be trusted
  std::string verdict;       // the p-value in words
};
DiceTest TestTotals(const std::array<int64_t, 11>& totals);
DiceTest TestFaces(const std::array<int64_t, 6>& faces);

// Pearson's statistic: the sum of (observed - expected)^2 / expected over the cells.
double ChiSquare(const int64_t* observed, const double* expected, int cells);
// The chance that a chi-square variable with `degrees` degrees of freedom is at least x.
double ChiSquarePValue(double x, int degrees);
// The regularised upper incomplete gamma function Q(a, x) = Gamma(a, x) / Gamma(a), for a > 0, x >= 0.
double RegularisedUpperGamma(double a, double x);
// "no sign of unfair dice", "a weak sign of unfair dice", "a sign of unfair dice", "the dice look unfair",
// or with too few rolls "too few rolls to judge the dice".
std::string DiceVerdict(double p, bool enoughRolls);

// The statistics as the player reads them, one figure a line.
std::string StatisticsText(const SessionStatistics& stats);
