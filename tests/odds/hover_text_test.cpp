// The hover help of the table: the engine's figure for what would be bet there, and the table's state.
#include <gtest/gtest.h>

#include <string>

#include "odds/odds.h"
#include "tests/support/fixture.h"

namespace {

using HoverText = GameTest;

// Points inside the areas, away from every edge.
constexpr int kSixX = 237, kSixY = 150;
constexpr int kHornX = 538, kHornY = 363;
constexpr int kBigSixX = 80, kBigSixY = 290;       // the upper-left half of the Big Six and Big Eight square
constexpr int kBigEightX = 110, kBigEightY = 320;  // its lower-right half
constexpr int kOddsX = 200, kOddsY = 400;          // the pass line odds strip
constexpr int kFieldX = 300, kFieldY = 300;

std::string EdgeOf(int area, int32_t amount, int point) {
  odds::Situation s;
  s.oddsMultiple = game.oddsMultiple;
  s.betsWorkOnComeOut = game.betsWorkOnComeOut;
  s.minimumBet = game.minimumBet;
  s.point = point;
  const odds::Figure f = odds::Evaluate(s, area, amount);
  return odds::EdgePercentText(f.expectedNet) + " % on $" + std::to_string(f.stake);
}

TEST_F(HoverText, PlaceSixWithTwelveOnItDuringAPoint) {
  game.point = 5;
  game.placeBet6 = 12;
  EXPECT_EQ(odds::HoverText(kSixX, kSixY), "Six\nPays 7 to 6, in units of $6\nHouse edge " + EdgeOf(8, 12, 5) +
                                               "\nWorking on the next roll\nOn it: $12");
  EXPECT_EQ(EdgeOf(8, 12, 5), "1.515 % on $12");
}

// Which amount the figure is for, and what the next roll does with the bet.
TEST_F(HoverText, TheAmountAndTheStateOfTheTable) {
  struct Case {
    const char* what;
    int x, y;
    int32_t rack;
    int point;
    uint8_t working, allOff;
    int area;
    int32_t amount;  // that the figure is for
    const char* works;
  };
  const Case cases[] = {
      {"the table minimum, off on the come-out", kSixX, kSixY, 0, 0, 0, 0, 8, 1, "Off on the come-out roll"},
      {"working on the come-out", kSixX, kSixY, 0, 0, 1, 0, 8, 1, "Working on the next roll"},
      {"the amount in hand, cut to the horn's units", kHornX, kHornY, 10, 0, 0, 0, 20, 10, "Working on the next roll"},
      {"all bets off", kFieldX, kFieldY, 25, 6, 0, 1, 2, 25, "All bets off: the next roll settles nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.rackAmount = c.rack;
    game.point = int8_t(c.point);
    game.betsWorkOnComeOut = c.working;
    game.allBetsOff = c.allOff;
    const std::string text = odds::HoverText(c.x, c.y);
    EXPECT_NE(text.find("House edge " + EdgeOf(c.area, c.amount, c.point) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\n") + c.works + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Nothing on it"), std::string::npos) << text;
  }
}

// With bets off on the come-out the Big Six wins on a come-out 6 and stands through a come-out 7:
// the player has the edge (see the engine's tests for the figure). Each half names its own number.
TEST_F(HoverText, BigSixAndBigEightOnTheComeOutFavourThePlayer) {
  game.rackAmount = 10;
  const struct {
    int x, y;
    const char *name, *working;
  } halves[] = {{kBigSixX, kBigSixY, "Big Six", "\nWorking: a 6 pays, a come-out seven leaves it\n"},
                {kBigEightX, kBigEightY, "Big Eight", "\nWorking: an 8 pays, a come-out seven leaves it\n"}};
  for (const auto& half : halves) {
    const std::string text = odds::HoverText(half.x, half.y);
    EXPECT_EQ(text.substr(0, text.find('\n')), half.name);
    EXPECT_NE(text.find("Player's edge 19.589 % on $10"), std::string::npos) << text;
    EXPECT_NE(text.find(half.working), std::string::npos) << text;
  }
}

// Pass line odds behind 10 on a point of 5: $3 in hand wins 4 (4.50 cut) 4 times in 10 and loses 3
// 6 times in 10: (16 - 18) / 10 / 3 = -1/15, 6.667 %. $20 wins 30 exactly: no edge.
TEST_F(HoverText, OddsAreWorthWhatTheyAddToTheirBet) {
  game.point = 5;
  game.passLineBet = 10;
  game.rackAmount = 3;
  std::string text = odds::HoverText(kOddsX, kOddsY);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Pass Line Odds");
  EXPECT_NE(text.find("Pays 3 to 2 on 5, cut to whole dollars"), std::string::npos) << text;
  EXPECT_NE(text.find("House edge 6.667 % on $3"), std::string::npos) << text;
  game.rackAmount = 0;
  game.passLineOddsBet = 20;
  text = odds::HoverText(kOddsX, kOddsY);
  EXPECT_NE(text.find("House edge 0.000 % on $20"), std::string::npos) << text;
  EXPECT_NE(text.find("On it: $20 odds behind $10"), std::string::npos) << text;
}

TEST_F(HoverText, NoHelpWhereAClickFindsNoArea) {
  EXPECT_EQ(odds::HoverText(120, 167), "");        // "All Numbers" takes no bet
  EXPECT_EQ(odds::HoverText(kOddsX, kOddsY), "");  // the odds strip on the come-out
  EXPECT_EQ(odds::HoverText(5, 5), "");            // the rail
  EXPECT_EQ(odds::HoverText(100, 440), "");        // the chip rack
}

// Hovering must not change the game: not the offer a click prepares, nor the last row read.
TEST_F(HoverText, TheGameIsLeftAsItWas) {
  game.rackAmount = 5;
  game.betAmount = 77;
  game.areaNumber = 3;
  game.areaName = "Don't Pass";
  game.areaLeft = 66;
  const int32_t cash = game.cash;
  odds::HoverText(kSixX, kSixY);
  EXPECT_EQ(game.betAmount, 77);
  EXPECT_EQ(game.areaNumber, 3);
  EXPECT_EQ(game.areaName, "Don't Pass");
  EXPECT_EQ(game.areaLeft, 66);
  EXPECT_EQ(game.cash, cash);
  EXPECT_EQ(Slots(), "");
  EXPECT_EQ(&CurrentPlatform(), &platform());
}

}  // namespace
