// The lines a screen reader speaks: a player's act told by what it changed, a landed roll by its dice and decisions.
#include "session/spoken.h"

#include <gtest/gtest.h>

#include "display/table_reading.h"
#include "model/game_state.h"
#include "model/table_events.h"
#include "runner/headless_game.h"
#include "session/history_view.h"
#include "session/session.h"

namespace {

class SpokenTest : public ::testing::Test {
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
  // What the screen reader says of an act: the table before it and after it.
  template <typename Act>
  static std::string Told(Act act) {
    const ToldTable before = ReadToldTable();
    act();
    return SpokenAct(before, ReadToldTable());
  }
  std::string RollTold(int d1, int d2) {
    const ToldTable before = ReadToldTable();
    table().Roll(d1, d2);
    return SpokenRoll(sessionRecord.recent.back(), before, ReadToldTable());
  }

 private:
  std::unique_ptr<HeadlessGame> table_;
};

TEST_F(SpokenTest, AnActIsToldByWhatItChanged) {
  EXPECT_EQ(Told([] {}), "");
  EXPECT_EQ(Told([] { game.rackAmount = 30; }), "$30 in hand.");
  EXPECT_EQ(Told([&] { table().Menu(17, "25"); }), "Pass Line $25. Cash $975.");
  EXPECT_EQ(Told([&] { table().Menu(36, "10"); }), "Field $10. Cash $965.");
  EXPECT_EQ(Told([&] { table().Menu(36, "10", true); }), "Took back Field $10. Cash $975.");
  EXPECT_EQ(Told([] { game.rackAmount = 0; }), "Nothing in hand.");
  // Two bets changed at once are told together, the hand only when no bet changed.
  EXPECT_EQ(Told([] { game.fieldBet = 5, game.passLineBet = 20, game.cash += 0, game.rackAmount = 5; }),
            "Pass Line down to $20, Field $5.");
}

TEST_F(SpokenTest, ALandedRollTellsItsDiceEveryDecisionTheCashAndThePoint) {
  table().Menu(17, "10");
  table().Menu(36, "5");
  EXPECT_EQ(RollTold(3, 3), "Rolled 3 and 3, six. Field lost $5. Point is six.");
  table().Menu(36, "5");
  EXPECT_EQ(RollTold(2, 2), "Rolled 2 and 2, four. Field won $5. Cash $985.");  // the win to cash, the bet stays
  EXPECT_EQ(RollTold(4, 3), "Rolled 4 and 3, seven. Field lost $5, Pass Line lost $10. Point off.");
  EXPECT_EQ(RollTold(1, 2), "Rolled 1 and 2, three.");  // nothing on the table
}

TEST_F(SpokenTest, TheQuestionKeysTellTheTableAsItStands) {
  EXPECT_EQ(SpokenBets(ReadToldTable()), "No bets on the table.");
  EXPECT_EQ(SpokenLastRoll(), "No roll yet.");
  table().Menu(17, "10");
  table().Menu(22, "12");  // place six
  game.rackAmount = 5;
  EXPECT_EQ(SpokenBets(ReadToldTable()), "Pass Line $10, Place Six $12.");
  EXPECT_EQ(SpokenMoney(ReadToldTable()), "Cash $978. $5 in hand. Total bet $22. Point off.");
  table().Roll(5, 5);
  EXPECT_EQ(SpokenMoney(ReadToldTable()), "Cash $978. $5 in hand. Total bet $22. Point is ten.");
  EXPECT_EQ(SpokenLastRoll(), "Rolled 5 and 5, ten: Point 10 set.");
}

// History read line by line: the totals, the chart in a sentence with its lowest and highest, each roll
// newest first with its whole line, and each kind of bet's net.
TEST_F(SpokenTest, HistoryIsReadLineByLine) {
  table().Menu(17, "10");
  table().Menu(36, "30");
  table().Roll(3, 3);  // the field lost: $960 in cash, $10 on the line
  table().Roll(1, 5);  // the point made: $980
  const std::vector<std::string> lines = HistoryLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Rolls 2, won $10, lost $30, net -$20");
  EXPECT_EQ(lines[2], "Cash plus bets went from $1000 to $980 over 2 rolls, lowest $970, highest $1000");
  EXPECT_EQ(lines[3], "Roll 2: Point 6 made: Pass Line won $10");
  EXPECT_EQ(lines[4], "Roll 1: Point 6 set: Field lost $30");
  EXPECT_EQ(lines[5], "Field: net -$30 over 1 decision");  // in the order first decided
  EXPECT_EQ(lines[6], "Pass Line: net +$10 over 1 decision");
}

}  // namespace
