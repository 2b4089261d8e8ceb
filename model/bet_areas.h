// The bet area table: every named rectangle of the table picture, and the lookups over it.
#pragma once

#include <cstdint>
#include <string>

struct BetArea {
  int32_t number;
  const char* name;
  int32_t x1, x2, y1, y2;
};

// The area numbers, as the rows of the table give them (the Eleven, Twelve and Three boxes have two rows
// each, the numbers' "All" and "Inside" strips take no bet).
constexpr int32_t kAreaPassLine = 1;
constexpr int32_t kAreaField = 2;
constexpr int32_t kAreaDontPass = 3;
constexpr int32_t kAreaDontCome = 4;
constexpr int32_t kAreaCome = 5;
constexpr int32_t kAreaFour = 6;
constexpr int32_t kAreaFive = 7;
constexpr int32_t kAreaSix = 8;
constexpr int32_t kAreaEight = 9;
constexpr int32_t kAreaNine = 10;
constexpr int32_t kAreaTen = 11;
constexpr int32_t kAreaSeven = 12;
constexpr int32_t kAreaEleven = 13;
constexpr int32_t kAreaElevenToo = 14;
constexpr int32_t kAreaTwelve = 15;
constexpr int32_t kAreaTwelveToo = 16;
constexpr int32_t kAreaThree = 17;
constexpr int32_t kAreaThreeToo = 18;
constexpr int32_t kAreaTwo = 19;
constexpr int32_t kAreaHorn = 20;
constexpr int32_t kAreaAnyCraps = 21;
constexpr int32_t kAreaHardFour = 22;
constexpr int32_t kAreaHardSix = 23;
constexpr int32_t kAreaHardEight = 24;
constexpr int32_t kAreaHardTen = 25;
constexpr int32_t kAreaBigEight = 26;
constexpr int32_t kAreaBigSix = 27;
constexpr int32_t kAreaCAndE = 28;
constexpr int32_t kAreaDontFour = 29;
constexpr int32_t kAreaDontFive = 30;
constexpr int32_t kAreaDontSix = 31;
constexpr int32_t kAreaDontEight = 32;
constexpr int32_t kAreaDontNine = 33;
constexpr int32_t kAreaDontTen = 34;
constexpr int32_t kAreaAllNumbersLeft = 35;
constexpr int32_t kAreaAllNumbersRight = 36;
constexpr int32_t kAreaInsideNumbers = 37;
constexpr int32_t kAreaAllDontPassLeft = 38;
constexpr int32_t kAreaAllDontPassRight = 39;
constexpr int32_t kAreaInsideDontPass = 40;
constexpr int32_t kAreaPassLineOdds = 41;
constexpr int32_t kAreaComeFour = 42;
constexpr int32_t kAreaComeFive = 43;
constexpr int32_t kAreaComeSix = 44;
constexpr int32_t kAreaComeEight = 45;
constexpr int32_t kAreaComeNine = 46;
constexpr int32_t kAreaComeTen = 47;
constexpr int32_t kAreaDontFourOdds = 48;
constexpr int32_t kAreaDontFiveOdds = 49;
constexpr int32_t kAreaDontSixOdds = 50;
constexpr int32_t kAreaDontEightOdds = 51;
constexpr int32_t kAreaDontNineOdds = 52;
constexpr int32_t kAreaDontTenOdds = 53;
constexpr int32_t kAreaComeFourOdds = 54;
constexpr int32_t kAreaComeFiveOdds = 55;
constexpr int32_t kAreaComeSixOdds = 56;
constexpr int32_t kAreaComeEightOdds = 57;
constexpr int32_t kAreaComeNineOdds = 58;
constexpr int32_t kAreaComeTenOdds = 59;

constexpr int kAreaRows = 60;
constexpr int32_t kNoArea = 60;
extern const BetArea betAreaTable[kAreaRows];

// Copies a row's name and rectangle into the last-row fields (the lookups add its number).
void ReadAreaRow(const BetArea& row);

// The name of the row with the given number ("x" for anything that is not 1 to 60).
const char* AreaName(int32_t number);

// The hit test of a released table click at (clickX, clickY), with every remap; prepares the offer.
void FindClickedArea();
// What the hit test of a click at (x, y) finds: the area and its name. The record is left as it was.
struct FoundArea {
  int32_t number;
  std::string name;
};
FoundArea AreaAt(int32_t x, int32_t y);
// Walks the rows from row 1 and stops at the row with the given number (the end row when none).
void FindAreaRow(int32_t number);
