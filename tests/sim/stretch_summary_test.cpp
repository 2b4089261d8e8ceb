// The Autoplay summary's text: the table's names, dollars, lines that fit, and no interval a short stretch cannot give.
#include "sim/stretch_summary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sim/strategy.h"

namespace {

// Checks the Autoplay summary text by building small run reports by hand and searching the text
// made from them. Stretch makes a report with $10 per decision and a fixed net of -$30, all of it
// on the Pass Line, so the totals and the single bet row agree. LineOf then picks out one row by
// its label for the tests to compare. The last test needs no report and goes through the bet
// kinds' names directly.
sim::RunReport Stretch(int64_t decisions, int64_t shooters) {
  sim::RunReport r;
  r.rolls = 40;
  r.decisions = decisions;
  r.wagered = 10 * decisions;
  r.net = -30;
  r.shooters = shooters;
  r.perUnit = {true, -30.0 / double(r.wagered), -0.333333, -0.333333};  // as certain as two shooters make it
  sim::KindReport pass;
  pass.kind = sim::KindPassLine;
  pass.decisions = decisions;
  pass.wagered = r.wagered;
  pass.net = r.net;
  pass.perUnit = r.perUnit;
  r.byBet.push_back(pass);
  return r;
}

// Matches only at the start of a line and returns the first hit. A missing row gives an empty
// string, so the caller's comparison fails instead of the search.
std::string LineOf(const std::string& text, const std::string& label) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(label, 0) == 0) return line;
  return "";
}

TEST(StretchSummary, AShortStretchSaysItIsTooShortForAnInterval) {
  // An interval needs both enough bets and enough shooters: 29 with 12 and 300 with 9 each miss
  // one, while 30 with 10 just meets both.
  const struct {
    int64_t decisions, shooters;
    bool interval;
  } cases[] = {{4, 2, false}, {29, 12, false}, {300, 9, false}, {30, 10, true}, {300, 40, true}};
  EXPECT_NE(sim::StretchSummaryText(Stretch(1, 1), "").find("too few to tell: 1 bet, 1 shooter ("), std::string::npos);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.decisions) + " decisions, " + std::to_string(c.shooters) + " shooters");
    const std::string text = sim::StretchSummaryText(Stretch(c.decisions, c.shooters), "this stretch: 40 rolls");
    const std::string interval = LineOf(text, "95 % interval");
    if (c.interval) {
      // Stretch sets both bounds to -0.333333 whatever the counts, so one text fits each row that
      // has an interval.
      EXPECT_NE(interval.find("-$0.333 to -$0.333"), std::string::npos) << interval;
    } else {
      EXPECT_NE(interval.find("too few to tell: " + std::to_string(c.decisions) + " bets, " +
                              std::to_string(c.shooters) + " shooters"),
                std::string::npos)
          << interval;
    }
  }
}

TEST(StretchSummary, MoneyInDollarsBetsByTheTablesNamesAndEveryLineFits) {
  const std::string text = sim::StretchSummaryText(Stretch(4, 2), "this stretch: 40 rolls of pass-odds, seed 3");
  EXPECT_EQ(text.rfind("this stretch: 40 rolls of pass-odds, seed 3\n\n", 0), 0u) << text;
  EXPECT_EQ(LineOf(text, "Wagered"), "Wagered                $40");
  EXPECT_EQ(LineOf(text, "Net"), "Net                    -$30");
  // Four decisions wager $40, and -30 / 40 is -0.75, shown to three places.
  EXPECT_EQ(LineOf(text, "Per $1 wagered"), "Per $1 wagered         -$0.750");
  // The nine-letter name is padded with seven spaces to a 16-character column.
  EXPECT_EQ(LineOf(text, "Pass Line").substr(0, 16), "Pass Line       ");
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) EXPECT_LE(int(line.size()), sim::kStretchSummaryWidth) << line;
  for (const char* simulatorWord : {"passLine", "jobs", "rolls per second", "top-ups"})
    EXPECT_EQ(text.find(simulatorWord), std::string::npos) << simulatorWord;
}

TEST(StretchSummary, EveryKindHasTheTablesName) {
  const struct {
    int kind;
    const char* name;
  } cases[] = {{sim::KindPassLine, "Pass Line"},     {sim::KindPlace6, "Place Six"},
               {sim::KindBigSix, "Big Six"},         {sim::KindHard6, "Hard Six"},
               {sim::KindComeOdds, "Come Odds"},     {sim::KindDontCome, "Don't Come"},
               {sim::KindLayOdds, "Don't Come Odds"}};
  for (const auto& c : cases) EXPECT_EQ(sim::KindTableName(c.kind), c.name);
  for (int kind = 0; kind < sim::KindCount; ++kind) {
    const std::string name = sim::KindTableName(kind);
    EXPECT_FALSE(name.empty()) << kind;
    // A longer name would overrun the 16-character column checked above.
    EXPECT_LE(name.size(), 16u) << name;
  }
}

}  // namespace
