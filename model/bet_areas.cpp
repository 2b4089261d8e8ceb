// The bet area table and its lookups; each lookup walks the rows from row 1 into the last-row fields.
#include "model/bet_areas.h"

#include <tuple>

#include "model/game_state.h"
#include "model/point_numbers.h"

constexpr BetArea betAreaTable[kAreaRows] = {
    {1, "Pass Line", 44, 408, 342, 378},
    {2, "Field", 130, 408, 276, 330},
    {3, "Don't Pass", 66, 408, 240, 272},
    {4, "Don't Come", 66, 408, 240, 272},
    {5, "Come", 216, 408, 173, 236},
    {6, "Four", 94, 148, 136, 161},
    {7, "Five", 150, 207, 136, 161},
    {8, "Six", 209, 266, 136, 161},
    {9, "Eight", 268, 323, 136, 161},
    {10, "Nine", 325, 381, 136, 161},
    {11, "Ten", 383, 438, 136, 161},
    {12, "Seven", 450, 627, 96, 129},
    {13, "Eleven", 540, 627, 300, 344},
    {14, "Eleven", 540, 627, 300, 344},
    {15, "Twelve", 450, 537, 300, 344},
    {16, "Twelve", 450, 537, 300, 344},
    {17, "Three", 540, 627, 256, 297},
    {18, "Three", 540, 627, 256, 297},
    {19, "Two", 450, 537, 256, 297},
    {20, "Horn", 450, 627, 348, 378},
    {21, "Any Craps", 450, 627, 132, 165},
    {22, "Hard Four", 540, 627, 213, 253},
    {23, "Hard Six", 450, 537, 168, 209},
    {24, "Hard Eight", 450, 537, 213, 253},
    {25, "Hard Ten", 540, 627, 168, 209},
    {26, "Big Eight", 66, 128, 276, 338},
    {27, "Big Six", 66, 128, 276, 338},
    {28, "C and E", 411, 446, 173, 378},
    {29, "Don't 4", 94, 148, 47, 86},
    {30, "Don't 5", 150, 207, 47, 86},
    {31, "Don't 6", 209, 266, 47, 86},
    {32, "Don't 8", 268, 323, 47, 86},
    {33, "Don't 9", 325, 381, 47, 86},
    {34, "Don't 10", 383, 438, 47, 86},
    {35, "All Numbers", 95, 148, 164, 170},
    {36, "All Numbers", 383, 439, 164, 170},
    {37, "Inside Numbers", 150, 381, 164, 170},
    {38, "All Don't Pass", 95, 148, 89, 95},
    {39, "All Don't Pass", 383, 439, 89, 95},
    {40, "Inside Don't Pass", 150, 381, 89, 95},
    {41, "Pass Line Odds", 44, 408, 382, 418},
    {42, "Come Four", 94, 148, 98, 140},
    {43, "Come Five", 150, 207, 98, 140},
    {44, "Come Six", 209, 266, 98, 140},
    {45, "Come Eight", 268, 323, 98, 140},
    {46, "Come Nine", 325, 381, 98, 140},
    {47, "Come Ten", 383, 438, 98, 135},
    {48, "Don't 4 Odds", 94, 148, 47, 86},
    {49, "Don't 5 Odds", 150, 207, 47, 86},
    {50, "Don't 6 Odds", 209, 266, 47, 86},
    {51, "Don't 8 Odds", 268, 323, 47, 86},
    {52, "Don't 9 Odds", 335, 381, 47, 86},
    {53, "Don't 10 Odds", 383, 438, 47, 86},
    {54, "Come 4 Odds", 94, 148, 98, 135},
    {55, "Come 5 Odds", 150, 207, 98, 135},
    {56, "Come 6 Odds", 209, 266, 98, 135},
    {57, "Come 8 Odds", 268, 323, 98, 135},
    {58, "Come 9 Odds", 325, 381, 98, 135},
    {59, "Come 10 Odds", 383, 438, 98, 135},
    {60, "x", 0, 0, 0, 0},
};

namespace {

void CopyRow(const BetArea& row) {
  game.areaNumber = row.number;
  ReadAreaRow(row);
}

bool Contains(const BetArea& row, int32_t x, int32_t y) {
  return row.x1 < x && x < row.x2 && row.y1 < y && y < row.y2;
}

// A remap keeps the rectangle of the row that holds the click and takes the new number's name.
void Renumber(int32_t number) {
  game.areaNumber = number;
  game.areaName = AreaName(number);
}

}  // namespace

void ReadAreaRow(const BetArea& row) {
  game.areaName = row.name;
  game.areaLeft = row.x1;
  game.areaRight = row.x2;
  game.areaTop = row.y1;
  game.areaBottom = row.y2;
}

const char* AreaName(int32_t number) {
  if (number < 1 || number > kAreaRows) return "x";
  return betAreaTable[number - 1].name;
}

void FindClickedArea() {
  bool found = false;
  const int rows = game.areaRowCount == 0 ? kAreaRows : game.areaRowCount;
  for (int i = 0; i < rows && i < kAreaRows; ++i) {
    CopyRow(betAreaTable[i]);
    if (Contains(betAreaTable[i], game.clickX, game.clickY)) {
      found = true;
      break;
    }
  }
  if (found) {
    const int32_t n = game.areaNumber;
    // During a point the Don't Pass strip takes don't-come bets.
    if (n == kAreaDontPass && game.point != 0) Renumber(kAreaDontCome);
    // Big Six and Big Eight share one square, split on its diagonal.
    if (game.areaNumber == kAreaBigEight || game.areaNumber == kAreaBigSix)
      Renumber(game.clickX + game.clickY < 401 ? kAreaBigSix : kAreaBigEight);
    // A don't box with a bet standing behind its number offers lay odds on it.
    for (const PointNumber& row : pointNumbers)
      if (game.areaNumber == row.dontComeArea && game.*row.dontCome != 0) {
        Renumber(row.layOddsArea);
        break;
      }
    // The numbers' "All" and "Inside" strips take no bet.
    if (game.areaNumber >= kAreaAllNumbersLeft && game.areaNumber <= kAreaInsideDontPass) Renumber(kNoArea);
    // The pass line odds strip takes bets only behind a point.
    if (game.areaNumber == kAreaPassLineOdds && game.point == 0) Renumber(kNoArea);
    // A come box with a bet standing on its number offers odds on it.
    for (const PointNumber& row : pointNumbers)
      if (game.areaNumber == row.comeArea && game.*row.come != 0) {
        Renumber(row.comeOddsArea);
        break;
      }
  }
  game.betAmount = game.rackAmount;
  game.takeBackFlag = game.rackAmount == 0 ? 1 : 0;
}

FoundArea AreaAt(int32_t x, int32_t y) {
  // Every field the hit test writes, kept and put back.
  auto fields = [] {
    GameState& g = game;
    return std::tie(g.clickX, g.clickY, g.areaNumber, g.areaName, g.areaLeft, g.areaRight, g.areaTop, g.areaBottom,
                    g.betAmount, g.takeBackFlag);
  };
  std::tuple<int32_t, int32_t, int32_t, std::string, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t> kept =
      fields();
  game.clickX = x;
  game.clickY = y;
  FindClickedArea();
  FoundArea found{game.areaNumber, std::move(game.areaName)};
  fields() = std::move(kept);
  return found;
}

// Row n - 1 holds number n: a look-up is one step.
static_assert([] {
  for (int i = 0; i < kAreaRows; ++i)
    if (betAreaTable[i].number != i + 1) return false;
  return true;
}());

void FindAreaRow(int32_t number) {
  // The row of that number; a number in no row leaves the last row copied, as a search through every
  // row would.
  CopyRow(betAreaTable[number >= 1 && number <= kAreaRows ? number - 1 : kAreaRows - 1]);
}
