// The table's keyboard places and the table in words: clicks at each place, the walk between places, names and values.
#include "display/table_reading.h"

#include <gtest/gtest.h>

#include <set>

#include "betting/betting.h"
#include "model/bet_areas.h"
#include "tests/support/fixture.h"

namespace {

class TableReading : public GameTest {
 protected:
  int32_t AreaAt(const TableSpot& spot) {
    game.clickX = spot.clickX;
    game.clickY = spot.clickY;
    FindClickedArea();
    return game.areaNumber;
  }
  void Click(int x, int y) {
    platform().SetMouse(ButtonLeft, x, y);
    HandleTableClick();
  }
  const AreaReading& Reading(const std::vector<AreaReading>& areas, const std::string& name) {
    for (const AreaReading& a : areas)
      if (a.name == name) return a;
    ADD_FAILURE() << "no area named " << name;
    static const AreaReading none{};
    return none;
  }
};

TEST_F(TableReading, EachSpotLiesInItsAreaAndItsClickFindsIt) {
  for (const TableSpot& spot : tableSpots) {
    const BetArea& row = betAreaTable[spot.area - 1];
    SCOPED_TRACE(row.name);
    // The mark stands inside the area's rectangle and the click inside the mark.
    EXPECT_GE(spot.x1, row.x1);
    EXPECT_LE(spot.x2, row.x2);
    EXPECT_GE(spot.y1, row.y1);
    EXPECT_LE(spot.y2, row.y2);
    EXPECT_TRUE(spot.x1 < spot.clickX && spot.clickX < spot.x2 && spot.y1 < spot.clickY && spot.clickY < spot.y2);
    // On the come-out, with nothing on the table, the click finds the spot's area (the odds strip none).
    EXPECT_EQ(AreaAt(spot), spot.area == kAreaPassLineOdds ? kNoArea : spot.area);
  }
  // Behind a point the strips take their other bets; a bet on a number moves its box to the odds.
  game.point = 4;
  game.comeBet9 = 5;
  game.dontComeBet5 = 5;
  EXPECT_EQ(AreaAt(tableSpots[SpotOfArea(kAreaPassLineOdds)]), kAreaPassLineOdds);
  EXPECT_EQ(AreaAt(tableSpots[SpotOfArea(kAreaDontPass)]), kAreaDontCome);
  EXPECT_EQ(AreaAt(tableSpots[SpotOfArea(kAreaComeNine)]), kAreaComeNineOdds);
  EXPECT_EQ(AreaAt(tableSpots[SpotOfArea(kAreaDontFive)]), kAreaDontFiveOdds);
  EXPECT_EQ(AreaAt(tableSpots[SpotOfArea(kAreaComeTen)]), kAreaComeTen);
}

TEST_F(TableReading, ArrowsMoveToTheNearestPlaceThatWay) {
  const struct {
    int32_t from;
    FocusDirection direction;
    int32_t to;
  } cases[] = {
      {kAreaPassLine, FocusDirection::Up, kAreaField},  // not the Big Eight, which lies far to the side
      {kAreaPassLine, FocusDirection::Down, kAreaPassLineOdds},
      {kAreaPassLine, FocusDirection::Right, kAreaCAndE},
      {kAreaField, FocusDirection::Left, kAreaBigSix},  // the upper half of the square, level with the Field
      {kAreaField, FocusDirection::Up, kAreaDontPass},
      {kAreaDontPass, FocusDirection::Up, kAreaCome},
      {kAreaFour, FocusDirection::Down, kAreaDontPass},  // the strip below, not the Come far to the right
      {kAreaFour, FocusDirection::Up, kAreaComeFour},
      {kAreaComeFour, FocusDirection::Up, kAreaDontFour},
      {kAreaFour, FocusDirection::Right, kAreaFive},
      {kAreaNine, FocusDirection::Left, kAreaEight},
      {kAreaComeTen, FocusDirection::Right, kAreaSeven},
      {kAreaSeven, FocusDirection::Down, kAreaAnyCraps},
      {kAreaHardSix, FocusDirection::Right, kAreaHardTen},
      {kAreaHardTen, FocusDirection::Down, kAreaHardFour},
      {kAreaTwo, FocusDirection::Down, kAreaTwelve},
      {kAreaEleven, FocusDirection::Down, kAreaHorn},
      {kAreaBigSix, FocusDirection::Down, kAreaBigEight},
      {kAreaCome, FocusDirection::Right, kAreaCAndE},
      {kAreaDontFour, FocusDirection::Up, kAreaDontFour},  // the top row: nothing further up
      {kAreaEleven, FocusDirection::Right, kAreaEleven},   // the right edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AreaName(c.from)) + " to " + AreaName(c.to));
    EXPECT_EQ(tableSpots[SpotToward(SpotOfArea(c.from), c.direction)].area, c.to);
  }
  EXPECT_EQ(tableSpots[kPassLineSpot].area, kAreaPassLine);
  EXPECT_EQ(tableSpots[HornSpot()].area, kAreaHorn);
}

TEST_F(TableReading, EveryPlaceCanBeReachedWithTheArrowsFromThePassLine) {
  std::set<int> reached{kPassLineSpot};
  std::vector<int> open{kPassLineSpot};
  while (!open.empty()) {
    const int from = open.back();
    open.pop_back();
    for (FocusDirection d : {FocusDirection::Left, FocusDirection::Right, FocusDirection::Up, FocusDirection::Down})
      if (reached.insert(SpotToward(from, d)).second) open.push_back(SpotToward(from, d));
  }
  EXPECT_EQ(reached.size(), size_t(kTableSpots));
}

TEST_F(TableReading, EveryBetAreaHasTheNameItsBoxShowsAndASpotThatReachesIt) {
  // The areas that take a bet, in the table's order, as a screen reader names them.
  const std::pair<int32_t, const char*> expected[] = {
      {1, "Pass Line"},
      {2, "Field"},
      {3, "Don't Pass"},
      {4, "Don't Come"},
      {5, "Come"},
      {6, "Place Four"},
      {7, "Place Five"},
      {8, "Place Six"},
      {9, "Place Eight"},
      {10, "Place Nine"},
      {11, "Place Ten"},
      {12, "Seven"},
      {13, "Eleven"},
      {15, "Twelve"},
      {17, "Three"},
      {19, "Two"},
      {20, "Horn"},
      {21, "Any Craps"},
      {22, "Hard Four"},
      {23, "Hard Six"},
      {24, "Hard Eight"},
      {25, "Hard Ten"},
      {26, "Big Eight"},
      {27, "Big Six"},
      {28, "C and E"},
      {29, "Don't Come Four"},
      {30, "Don't Come Five"},
      {31, "Don't Come Six"},
      {32, "Don't Come Eight"},
      {33, "Don't Come Nine"},
      {34, "Don't Come Ten"},
      {41, "Pass Line Odds"},
      {42, "Come Four"},
      {43, "Come Five"},
      {44, "Come Six"},
      {45, "Come Eight"},
      {46, "Come Nine"},
      {47, "Come Ten"},
      {48, "Don't Come Four Odds"},
      {49, "Don't Come Five Odds"},
      {50, "Don't Come Six Odds"},
      {51, "Don't Come Eight Odds"},
      {52, "Don't Come Nine Odds"},
      {53, "Don't Come Ten Odds"},
      {54, "Come Four Odds"},
      {55, "Come Five Odds"},
      {56, "Come Six Odds"},
      {57, "Come Eight Odds"},
      {58, "Come Nine Odds"},
      {59, "Come Ten Odds"},
  };
  const std::vector<AreaReading> areas = ReadBetAreas();
  ASSERT_EQ(areas.size(), std::size(expected));
  for (size_t i = 0; i < areas.size(); ++i) {
    SCOPED_TRACE(expected[i].second);
    EXPECT_EQ(areas[i].area, expected[i].first);
    EXPECT_EQ(areas[i].name, expected[i].second);
    EXPECT_EQ(areas[i].value, "empty");
    ASSERT_GE(areas[i].spot, 0);
    // Its spot's click falls in its own row's rectangle (the remapped ones share the box they join).
    const TableSpot& spot = tableSpots[areas[i].spot];
    const BetArea& own = betAreaTable[areas[i].area - 1];
    EXPECT_TRUE(own.x1 < spot.clickX && spot.clickX < own.x2 && own.y1 < spot.clickY && spot.clickY < own.y2);
  }
  // On the come-out with an empty table a click reaches every area but the remapped ones.
  for (const AreaReading& a : areas) {
    const bool remapped = a.area == kAreaDontCome || a.area == kAreaPassLineOdds || a.area >= kAreaDontFourOdds;
    EXPECT_EQ(a.offered, !remapped) << a.name;
  }
}

TEST_F(TableReading, ValuesAndOffersFollowTheGameAsClicksBet) {
  // $12 on the Come, then the roll of a six moves it to its box: the box offers odds.
  Click(155, 430);  // a $25 chip
  Click(rackPoints[0].x, rackPoints[0].y);
  for (int i = 0; i < 12; ++i) Click(rackPoints[1].x, rackPoints[1].y);
  ASSERT_EQ(game.rackAmount, 12);
  game.point = 4;
  Click(tableSpots[SpotOfArea(kAreaCome)].clickX, tableSpots[SpotOfArea(kAreaCome)].clickY);
  ASSERT_EQ(game.comeBet, 12);
  std::vector<AreaReading> areas = ReadBetAreas();
  EXPECT_EQ(Reading(areas, "Come").value, "$12");
  EXPECT_TRUE(Reading(areas, "Don't Come").offered);
  EXPECT_FALSE(Reading(areas, "Don't Pass").offered);
  EXPECT_TRUE(Reading(areas, "Pass Line Odds").offered);

  game.comeBet6 = game.comeBet;
  game.comeBet = 0;
  const TableSpot& six = tableSpots[SpotOfArea(kAreaComeSix)];
  Click(six.clickX, six.clickY);
  EXPECT_EQ(game.comeOdds6, 12);
  areas = ReadBetAreas();
  EXPECT_EQ(Reading(areas, "Come").value, "empty");
  EXPECT_EQ(Reading(areas, "Come Six").value, "$12");
  EXPECT_EQ(Reading(areas, "Come Six Odds").value, "$12");
  EXPECT_TRUE(Reading(areas, "Come Six Odds").offered);
  EXPECT_FALSE(Reading(areas, "Come Six").offered);
  // Reading changes nothing of what the last click found.
  EXPECT_EQ(game.areaNumber, kAreaComeSixOdds);
}

TEST_F(TableReading, LabelsSayTheDiceAndThePoint) {
  game.die1 = 2;
  game.die2 = 3;
  EXPECT_EQ(DiceText(), "Dice: 3 and 4, seven");
  game.die1 = 5;
  game.die2 = 5;
  EXPECT_EQ(DiceText(), "Dice: 6 and 6, twelve");
  game.point = 0;
  EXPECT_EQ(PointText(), "Off");
  game.point = 6;
  EXPECT_EQ(PointText(), "Point: six");
  game.point = 10;
  EXPECT_EQ(PointText(), "Point: ten");
  EXPECT_EQ(DollarsText(12), "$12");
  EXPECT_EQ(DollarsText(-5), "-$5");
}

}  // namespace
