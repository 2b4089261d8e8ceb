// The table read out in words and walked with the keyboard: its places, their names, what stands on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A place of the table the keyboard focus stops at: the rectangle its mark is drawn around and the point
// a click there is made at (a point that the hit test gives to this place in every state of the game).
struct TableSpot {
  int32_t area;  // the area a click there finds when nothing remaps it
  int32_t x1, x2, y1, y2;
  int32_t clickX, clickY;
};

constexpr int kTableSpots = 37;
extern const TableSpot tableSpots[kTableSpots];

enum class FocusDirection : uint8_t { Left, Right, Up, Down };

// The spot the focus moves to from spot `from` in a direction: the nearest one that lies that way,
// `from` itself when none does.
int SpotToward(int from, FocusDirection direction);
int SpotOfArea(int32_t area);  // the spot that holds the area (its odds and don't-come remaps too), -1 if none
constexpr int kPassLineSpot = 0;
int HornSpot();

// The chip rack: where a click adds each chip, and where the reset spot is.
struct RackPoint {
  int32_t chip;  // 0: the reset spot
  int32_t x, y;
};
constexpr RackPoint rackPoints[5] = {{0, 60, 430}, {1, 104, 430}, {5, 130, 430}, {25, 155, 430}, {100, 180, 430}};

// One bet area as a screen reader tells it.
struct AreaReading {
  int32_t area;
  std::string name;   // "Place Six", "Come Eight", "Don't Come Four Odds"
  std::string value;  // "$12", or "empty"
  int spot;           // the spot a click on it is made at
  bool offered;       // a click at its spot bets on it now (an odds area only behind its bet, ...)
};

// Every area that takes a bet, in the order of the area table (the second rows of the Eleven, Twelve
// and Three boxes and the "All" and "Inside" strips left out).
std::vector<AreaReading> ReadBetAreas();
std::string AreaReadName(int32_t area);  // "" for an area that takes no bet
int32_t AreaStake(int32_t area);         // what stands on it

// The labels of the table, in words.
std::string DollarsText(int32_t amount);  // "$12"
const char* NumberWord(int total);        // "seven"; "" outside 2 to 12
std::string DiceText();                   // "Dice: 3 and 4, seven"
std::string PointText();                  // "Point: six" or "Off"
