// The strategy lab: up to four strategies in sessions of a bankroll on the same dice, its figures in the
// table's own words and its charts (money bands, ruin by roll, paired differences) drawn through the platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/compare.h"

namespace sim {

constexpr int kLabDialog = 76;
constexpr int kLabPicture = 100;  // the charts' drawing area
constexpr int kLabChartWidth = 620, kLabChartHeight = 430;
constexpr int kLabMostStrategies = 4;

// What the lab is asked to play: each strategy a word of compare (a name, a FILE.lua, NAME=AMOUNT bets);
// empty words are left out.
struct LabChoice {
  std::vector<std::string> strategies;
  int32_t unit = 10;
  int64_t bankroll = 300, stopLoss = 0, winGoal = 0;  // 0: none
  int64_t sessions = 2000, rolls = 300;
  uint32_t seed = 1;
};

// The contenders and the rules of the choice, on the table's settings; throws Fault in the lab's words
// (fewer than one strategy, a bankroll below a unit, a goal not above the bankroll, ...).
void LabSetUp(const LabChoice& choice, const TableSettings& table, std::vector<Contender>& contenders,
              SessionRules& rules);

// A strategy's bets as the table names them: "Pass Line $10, Passline Odds (full)"; a Lua one by its file.
std::string BetsInWords(const Contender& contender);
// "$12", "-$4.50": dollars, to the cent when not whole.
std::string Money(double dollars);

// The table of figures: its header, then a row per strategy, then a row per pair of them.
std::vector<std::string> LabColumns();
std::vector<std::vector<std::string>> LabRows(const CompareReport& report, const std::vector<Contender>& contenders);

// Draws the charts of the report (or, without one, what the lab waits for) on the lab's drawing area.
void DrawLabCharts(const CompareReport* report, const std::string& note);

}  // namespace sim
