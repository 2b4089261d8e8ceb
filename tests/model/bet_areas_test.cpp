// The hit test of a table click: first row wins, every remap, and the last-row fields it leaves.
#include "model/bet_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/fixture.h"

namespace {

// Checks how a click at a point becomes a numbered betting area. The cases in kHits put a point
// and a few bets into the shared game record, call FindClickedArea and compare the area fields it
// leaves there. The other tests take FindAreaRow, which loads a row by number, AreaAt, which
// answers without changing the record, and the numbering of betAreaTable itself.
struct HitCase {
  const char* rule;
  int x, y;
  int point;
  int dontComeBet6, dontComeBet9, comeBet4;
  // 60 stands for no bet. A click that hits no row leaves a zero rectangle with it, while a row
  // that takes no bet at the moment keeps its own rectangle, as the odds strip does on the
  // come-out.
  int area;
  const char* name;
  int left, right, top, bottom;  // the rectangle of the row that holds the click
};

// Order and edges matter here: y 138 lies in both the come box (98 to 140) and the place row (136
// to 161), and x 44 is outside the pass line while 45 is inside.
const HitCase kHits[] = {
    {"left edge of the pass line belongs to no row", 44, 360, 0, 0, 0, 0, 60, "x", 0, 0, 0, 0},
    {"just inside the pass line", 45, 360, 0, 0, 0, 0, 1, "Pass Line", 44, 408, 342, 378},
    {"Big Six above the diagonal", 100, 290, 0, 0, 0, 0, 27, "Big Six", 66, 128, 276, 338},
    {"diagonal sum 401 is Big Eight", 100, 301, 0, 0, 0, 0, 26, "Big Eight", 66, 128, 276, 338},
    {"lower right of the square is Big Eight", 120, 330, 0, 0, 0, 0, 26, "Big Eight", 66, 128, 276, 338},
    {"place row wins the overlap with the come row", 120, 138, 0, 0, 0, 0, 6, "Four", 94, 148, 136, 161},
    {"come box without a bet stays its own area", 120, 110, 0, 0, 0, 0, 42, "Come Four", 94, 148, 98, 140},
    {"come box with a bet offers its odds", 120, 110, 6, 0, 0, 10, 54, "Come 4 Odds", 94, 148, 98, 140},
    {"All Numbers takes no bet", 120, 167, 0, 0, 0, 0, 60, "x", 95, 148, 164, 170},
    {"Inside Don't Pass takes no bet", 200, 92, 0, 0, 0, 0, 60, "x", 150, 381, 89, 95},
    {"don't box without a bet stays its own area", 230, 60, 0, 0, 0, 0, 31, "Don't 6", 209, 266, 47, 86},
    {"don't box with a bet offers lay odds", 230, 60, 0, 10, 0, 0, 50, "Don't 6 Odds", 209, 266, 47, 86},
    {"row 52 is reached through row 33 and keeps its rectangle", 330, 60, 0, 0, 10, 0, 52, "Don't 9 Odds", 325, 381, 47,
     86},
    {"odds strip during a point", 200, 390, 6, 0, 0, 0, 41, "Pass Line Odds", 44, 408, 382, 418},
    {"odds strip on the come-out", 200, 390, 0, 0, 0, 0, 60, "x", 44, 408, 382, 418},
    {"bare felt", 20, 20, 0, 0, 0, 0, 60, "x", 0, 0, 0, 0},
    {"don't pass strip on the come-out", 200, 255, 0, 0, 0, 0, 3, "Don't Pass", 66, 408, 240, 272},
    {"don't pass strip during a point takes don't come", 200, 255, 8, 0, 0, 0, 4, "Don't Come", 66, 408, 240, 272},
    {"eleven is found by its first row", 580, 320, 0, 0, 0, 0, 13, "Eleven", 540, 627, 300, 344},
    {"come ten ends at 135, so 137 lies in the place Ten", 400, 137, 0, 0, 0, 0, 11, "Ten", 383, 438, 136, 161},
};

class HitTest : public GameTest {};

TEST_F(HitTest, EveryCaseOfTheTable) {
  for (const HitCase& c : kHits) {
    SCOPED_TRACE(c.rule);
    // The record is not reset between cases, so each one sets the point and all three bets, zeros
    // included; otherwise a bet from an earlier case would change the area found.
    game.point = int8_t(c.point);
    game.dontComeBet6 = c.dontComeBet6;
    game.dontComeBet9 = c.dontComeBet9;
    game.comeBet4 = c.comeBet4;
    game.clickX = c.x;
    game.clickY = c.y;
    FindClickedArea();
    EXPECT_EQ(game.areaNumber, c.area);
    EXPECT_EQ(game.areaName, c.name);
    EXPECT_EQ(game.areaLeft, c.left);
    EXPECT_EQ(game.areaRight, c.right);
    EXPECT_EQ(game.areaTop, c.top);
    EXPECT_EQ(game.areaBottom, c.bottom);
  }
}

TEST_F(HitTest, TheOfferComesFromTheRackEvenOnBareFelt) {
  game.clickX = 20;
  game.clickY = 20;
  game.rackAmount = 0;
  FindClickedArea();
  EXPECT_EQ(game.betAmount, 0);
  EXPECT_EQ(game.takeBackFlag, 1);
  // The flag is still 1 from the empty rack, so this second call must clear it as well as take the
  // 25.
  game.rackAmount = 25;
  FindClickedArea();
  EXPECT_EQ(game.betAmount, 25);
  EXPECT_EQ(game.takeBackFlag, 0);
}

TEST_F(HitTest, FindAreaRowLeavesTheRowFoundOrTheEndRow) {
  FindAreaRow(52);
  EXPECT_EQ(game.areaNumber, 52);
  EXPECT_EQ(game.areaName, "Don't 9 Odds");
  EXPECT_EQ(game.areaLeft, 335);
  FindAreaRow(47);
  EXPECT_EQ(game.areaBottom, 135);
  // No row has number 99, so the search stops at the end row: 60, "x" and a zero rectangle.
  FindAreaRow(99);
  EXPECT_EQ(game.areaNumber, 60);
  EXPECT_EQ(game.areaName, "x");
  EXPECT_EQ(game.areaRight, 0);
}

// A look at a point runs the hit test with its remaps and leaves every field it writes as it was.
TEST_F(HitTest, AreaAtFindsWithoutTouchingTheRecord) {
  game.point = 6;
  game.comeBet4 = 10;
  game.rackAmount = 5;
  // Loads the Field row, then values a real click would overwrite: with 5 in the rack it would set
  // betAmount to 5 and takeBackFlag to 0.
  FindAreaRow(kAreaField);
  game.clickX = 1;
  game.clickY = 2;
  game.betAmount = 7;
  game.takeBackFlag = 1;
  const FoundArea found = AreaAt(120, 110);
  EXPECT_EQ(found.number, kAreaComeFourOdds);
  EXPECT_EQ(found.name, "Come 4 Odds");
  EXPECT_EQ(std::tie(game.areaNumber, game.areaName, game.areaLeft, game.areaRight, game.areaTop, game.areaBottom,
                     game.clickX, game.clickY, game.betAmount, game.takeBackFlag),
            std::make_tuple(kAreaField, std::string("Field"), 130, 408, 276, 330, 1, 2, 7, uint8_t(1)));
}

TEST(BetAreaTable, RowsAreNumberedInOrderWithShortNames) {
  for (int i = 0; i < kAreaRows; ++i) {
    // Other code indexes the table by area number less one, so a row out of place would give the
    // wrong rectangle.
    EXPECT_EQ(betAreaTable[i].number, i + 1);
    EXPECT_LE(std::string(betAreaTable[i].name).size(), 17u);
  }
}

}  // namespace
