// The session record: what each roll did and the money bet by bet, read from the settlers' hooks.
#include "session/record.h"

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "model/table_events.h"
#include "runner/headless_game.h"
#include "session/session.h"
#include "tests/session/random_session.h"

namespace {

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = std::make_unique<HeadlessGame>(TableSettings{}, 1);
    InstallSession();
    TellTableEvent(TableEvent::Opened);
  }
  void TearDown() override {
    RemoveSession();
    table_.reset();
  }
  HeadlessGame& table() { return *table_; }
  static const RollRecord& Last() { return sessionRecord.recent.back(); }
  // The roll's bets as "Name:stake:net" joined by blanks.
  static std::string Bets(const RollRecord& roll) {
    std::string out;
    for (const BetDecided& d : roll.bets) {
      if (!out.empty()) out += ' ';
      out += sessionRecord.betKinds[d.kind].name + ":" + std::to_string(d.stake) + ":" + std::to_string(d.net);
    }
    return out;
  }
  static int64_t NetOf(const std::string& kind) {
    for (const BetKindTotals& k : sessionRecord.betKinds)
      if (k.name == kind) return k.won - k.lost;
    return 0;
  }

 private:
  std::unique_ptr<HeadlessGame> table_;
};

TEST_F(RecordTest, SevenOutSweepsEveryBetOnTheNumbers) {
  table().Menu(17, "10");  // pass line
  table().Roll(3, 3);      // point 6
  EXPECT_EQ(Last().outcome, RollOutcome::PointSet);
  EXPECT_EQ(RollLine(Last()), "Rolled 3 and 3, six: Point 6 set");  // nothing was decided
  table().Menu(22, "12");                                           // place 6
  table().Menu(23, "12");                                           // place 8
  table().Menu(30, "5");                                            // hard four
  table().Roll(4, 3);

  const RollRecord& r = Last();
  EXPECT_EQ(r.outcome, RollOutcome::SevenOut);
  EXPECT_EQ(r.pointBefore, 6);
  EXPECT_EQ(r.pointAfter, 0);
  EXPECT_EQ(r.total, 7);
  EXPECT_EQ(r.lost, 39);
  EXPECT_EQ(r.won, 0);
  EXPECT_EQ(Bets(r), "Place Six:12:-12 Place Eight:12:-12 Hard Four:5:-5 Pass Line:10:-10");
  EXPECT_EQ(r.bankroll, 1000 - 39);
  EXPECT_EQ(r.bankroll, game.cash);  // nothing is left on the table
  EXPECT_EQ(RollLine(r), "Seven out: Place Six lost $12, Place Eight lost $12, Hard Four lost $5, Pass Line lost $10");
  EXPECT_EQ(sessionRecord.sevenOuts, 1);
}

TEST_F(RecordTest, PointMadeWithOddsPaysTheLineAndTheOdds) {
  table().Menu(17, "10");
  table().Roll(2, 2);      // point 4
  table().Menu(47, "20");  // double odds behind it
  table().Menu(36, "5");   // the field, which a 4 pays even
  table().winnerChoice = WinnerChoice::TakeDown;
  table().Roll(1, 3);

  const RollRecord& r = Last();
  EXPECT_EQ(r.outcome, RollOutcome::PointMade);
  EXPECT_EQ(Bets(r), "Pass Line:10:10 Pass Line Odds:20:40 Field:5:5");
  EXPECT_EQ(r.won, 55);
  EXPECT_EQ(r.bankroll, 1055);
  EXPECT_EQ(RollLine(r), "Point 4 made: Pass Line won $10, Pass Line Odds won $40, Field won $5");
  EXPECT_EQ(sessionRecord.pointsMade, 1);
  EXPECT_EQ(NetOf("Pass Line Odds"), 40);
}

TEST_F(RecordTest, TravellingComeBetIsDecidedOnItsNumber) {
  table().Menu(17, "10");
  table().Roll(4, 4);     // point 8
  table().Menu(19, "5");  // come
  table().Roll(5, 4);     // the come bet travels to the 9: nothing is decided yet
  EXPECT_EQ(Bets(Last()), "");
  EXPECT_EQ(Last().outcome, RollOutcome::NoDecision);
  EXPECT_EQ(game.comeBet9, 5);
  table().Roll(6, 3);  // the 9 again
  EXPECT_EQ(Bets(Last()), "Come:5:5");
  EXPECT_EQ(RollLine(Last()), "Rolled 9: Come won $5");
  table().Menu(36, "3");  // a lone field bet lost
  table().Roll(3, 3);
  EXPECT_EQ(RollLine(Last()), "Rolled 6: Field lost $3");
}

// The table keeps a Don't Pass bet that has travelled to its point in the number's don't slot, with any
// don't-come bet already there; the record still names each by its own bet.
TEST_F(RecordTest, ADontPassBetOnItsPointKeepsItsName) {
  table().Menu(18, "10");  // Don't Pass
  table().Roll(3, 3);      // point 6: it travels to the 6
  EXPECT_EQ(game.dontComeBet6, 10);
  table().Menu(18, "5");  // Don't Come, during the point
  table().Roll(4, 2);     // the 6 made: the Don't Pass loses, the don't-come bet travels to the 6
  EXPECT_EQ(Bets(Last()), "Don't Pass:10:-10");
  EXPECT_EQ(game.dontComeBet6, 5);
  table().Menu(18, "20");  // Don't Pass on the come-out; the don't-come bet stands off on the 6
  table().Roll(5, 1);      // point 6 again: both share the 6's slot
  EXPECT_EQ(game.dontComeBet6, 25);
  table().Roll(2, 2);  // nothing to the 6
  EXPECT_EQ(Bets(Last()), "");
  table().Roll(5, 2);  // seven out: each wins even money under its own name
  EXPECT_EQ(Bets(Last()), "Don't Pass:20:20 Don't Come:5:5");
  EXPECT_EQ(NetOf("Don't Pass"), 10);
  EXPECT_EQ(NetOf("Don't Come"), 5);
}

TEST_F(RecordTest, AllBetsOffDecidesNothingButTheLineStillMoves) {
  table().Menu(17, "10");
  table().Roll(5, 5);  // point 10
  table().Menu(22, "12");
  table().Menu(12);  // all bets off
  table().Roll(6, 1);

  const RollRecord& r = Last();
  EXPECT_TRUE(r.allBetsOff);
  EXPECT_EQ(r.outcome, RollOutcome::SevenOut);
  EXPECT_EQ(r.pointAfter, 0);
  EXPECT_TRUE(r.bets.empty());
  EXPECT_EQ(r.bankroll, 1000);
  EXPECT_EQ(RollLine(r), "All bets are off");  // the line says why nothing was decided
}

// The line under the status line names every decision while they fit, then the first ones and how many
// more; the whole line (History's) keeps them all.
TEST_F(RecordTest, ALongRollLineNamesTheFirstDecisionsAndHowManyMore) {
  RollRecord r;
  r.die1 = 3, r.die2 = 4, r.total = 7, r.outcome = RollOutcome::Natural;
  const std::pair<const char*, int64_t> decided[] = {
      {"Pass Line", 5}, {"Field", -5}, {"Any Seven", 20}, {"Don't Pass", -5}, {"Horn", -4}};
  for (const auto& [name, net] : decided) r.bets.push_back({BetKindIndex(name), 5, net});
  const std::string whole =
      "Natural 7: Pass Line won $5, Field lost $5, Any Seven won $20, Don't Pass lost $5, Horn lost $4";
  EXPECT_EQ(RollLine(r), whole);
  const std::pair<size_t, std::string> cases[] = {
      {whole.size(), whole},
      {whole.size() - 1,
       "Natural 7: Pass Line won $5, Field lost $5, Any Seven won $20, Don't Pass lost $5 and 1 more"},
      {53, "Natural 7: Pass Line won $5, Field lost $5 and 3 more"},
      {52, "Natural 7: Pass Line won $5 and 4 more"},
      {20, "Natural 7: 5 bets de"},
  };
  for (const auto& [width, line] : cases) {
    EXPECT_EQ(RollSummary(r, width), line) << width;
    EXPECT_LE(RollSummary(r, width).size(), width);
  }
  r.bets.front().net = 0;  // a bet handed back is named with its stake
  EXPECT_EQ(DecisionTexts(r).front(), "Pass Line back $5");
}

TEST_F(RecordTest, NewGameStartsTheRecordOver) {
  table().Menu(36, "5");
  table().Roll(1, 1);
  table().Roll(2, 1);
  ASSERT_EQ(sessionRecord.rolls, 2);
  game.startingCash = 300;
  table().Menu(1);
  EXPECT_EQ(sessionRecord.rolls, 0);
  EXPECT_TRUE(sessionRecord.recent.empty());
  EXPECT_EQ(sessionRecord.won, 0);
  EXPECT_EQ(NetOf("Field"), 0);
  EXPECT_EQ(sessionRecord.startingBankroll, 300);
  EXPECT_EQ(sessionRecord.chart, std::vector<int64_t>{300});
  table().Roll(3, 4);
  EXPECT_EQ(Last().number, 1);
  EXPECT_EQ(Last().pointBefore, 0);
}

// Every roll's bets add up to what the roll did to cash plus bets: no decision is missed or counted
// twice, whatever was on the table.
TEST_F(RecordTest, EachRollsBetsAddUpToTheBankrollsChange) {
  int64_t before = Bankroll();
  int64_t rollsSeen = 0;
  for (int chunk = 0; chunk < 400; ++chunk) {
    const int64_t rolls = sessionRecord.rolls;
    PlayRandomSession(table(), 1000 + uint32_t(chunk), 1);
    if (sessionRecord.rolls == 0) {  // a new game
      before = Bankroll();
      continue;
    }
    if (sessionRecord.rolls == rolls) continue;
    const RollRecord& r = Last();
    ASSERT_EQ(r.won - r.lost, r.bankroll - before) << "roll " << r.number << ": " << Bets(r);
    before = r.bankroll;
    ++rollsSeen;
  }
  EXPECT_GT(rollsSeen, 100);
}

TEST_F(RecordTest, MemoryStaysBoundedAndTheChartKeepsItsPlaces) {
  for (int i = 0; i < 5000; ++i) {
    table().Menu(36, "1");
    table().Roll(1 + i % 6, 1 + (i / 6) % 6);
  }
  EXPECT_EQ(sessionRecord.rolls, 5000);
  EXPECT_EQ(sessionRecord.recent.size(), SessionRecord::kDetailRolls);
  EXPECT_EQ(sessionRecord.recent.front().number, 5000 - int64_t(SessionRecord::kDetailRolls) + 1);
  EXPECT_LT(sessionRecord.chart.size(), SessionRecord::kChartPoints);
  EXPECT_GT(sessionRecord.chart.size(), SessionRecord::kChartPoints / 2 - 1);
  EXPECT_EQ(sessionRecord.chart.front(), 1000);
  // A sample stands for the roll at its place times the stride.
  for (const RollRecord& r : sessionRecord.recent) {
    if (r.number % sessionRecord.chartStride != 0) continue;
    const size_t at = size_t(r.number / sessionRecord.chartStride);
    ASSERT_LT(at, sessionRecord.chart.size());
    EXPECT_EQ(sessionRecord.chart[at], r.bankroll) << "roll " << r.number;
  }
}

}  // namespace

// The session belongs to its table: the rolls of another table made current (a simulator's, a replay's)
// reach that table's session, never the one of the table that was current before, and its own comes back.
TEST(SessionOfATable, AnotherTablesRollsNeverReachIt) {
  HeadlessGame window(TableSettings{}, 1);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  window.Roll(3, 4);
  ASSERT_EQ(sessionRecord.rolls, 1);
  {
    HeadlessGame other(TableSettings{}, 2);
    EXPECT_EQ(sessionRecord.rolls, 0);
    InstallSession();
    TellTableEvent(TableEvent::Opened);
    other.Roll(2, 2);
    other.Roll(5, 6);
    EXPECT_EQ(sessionRecord.rolls, 2);
    RemoveSession();
  }
  EXPECT_EQ(sessionRecord.rolls, 1);
  EXPECT_EQ(sessionRecord.recent.back().total, 7);
  RemoveSession();
}
