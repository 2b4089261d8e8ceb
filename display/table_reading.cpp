// The table's places for the keyboard, the nearest place in a direction, and the table told in words.
#include "display/table_reading.h"

#include <algorithm>
#include <cstdlib>

#include "model/bet_areas.h"
#include "model/bets.h"
#include "model/game_state.h"
#include "model/point_numbers.h"

// Each spot's rectangle is its area's row; the Big Six and Big Eight share one square, split on its
// diagonal, so each takes the half its name stands in and a click point on its own side.
const TableSpot tableSpots[kTableSpots] = {
    {kAreaPassLine, 44, 408, 342, 378, 226, 360},  {kAreaPassLineOdds, 44, 408, 382, 418, 226, 400},
    {kAreaField, 130, 408, 276, 330, 269, 303},    {kAreaDontPass, 66, 408, 240, 272, 237, 256},
    {kAreaCome, 216, 408, 173, 236, 312, 204},     {kAreaFour, 94, 148, 136, 161, 121, 148},
    {kAreaFive, 150, 207, 136, 161, 178, 148},     {kAreaSix, 209, 266, 136, 161, 237, 148},
    {kAreaEight, 268, 323, 136, 161, 295, 148},    {kAreaNine, 325, 381, 136, 161, 353, 148},
    {kAreaTen, 383, 438, 136, 161, 410, 148},      {kAreaComeFour, 94, 148, 98, 140, 121, 117},
    {kAreaComeFive, 150, 207, 98, 140, 178, 117},  {kAreaComeSix, 209, 266, 98, 140, 237, 117},
    {kAreaComeEight, 268, 323, 98, 140, 295, 117}, {kAreaComeNine, 325, 381, 98, 140, 353, 117},
    {kAreaComeTen, 383, 438, 98, 135, 410, 117},   {kAreaDontFour, 94, 148, 47, 86, 121, 66},
    {kAreaDontFive, 150, 207, 47, 86, 178, 66},    {kAreaDontSix, 209, 266, 47, 86, 237, 66},
    {kAreaDontEight, 268, 323, 47, 86, 295, 66},   {kAreaDontNine, 325, 381, 47, 86, 358, 66},
    {kAreaDontTen, 383, 438, 47, 86, 410, 66},     {kAreaSeven, 450, 627, 96, 129, 538, 112},
    {kAreaAnyCraps, 450, 627, 132, 165, 538, 148}, {kAreaHardSix, 450, 537, 168, 209, 493, 188},
    {kAreaHardTen, 540, 627, 168, 209, 583, 188},  {kAreaHardEight, 450, 537, 213, 253, 493, 233},
    {kAreaHardFour, 540, 627, 213, 253, 583, 233}, {kAreaTwo, 450, 537, 256, 297, 493, 276},
    {kAreaThree, 540, 627, 256, 297, 583, 276},    {kAreaTwelve, 450, 537, 300, 344, 493, 322},
    {kAreaEleven, 540, 627, 300, 344, 583, 322},   {kAreaHorn, 450, 627, 348, 378, 538, 363},
    {kAreaCAndE, 411, 446, 173, 378, 428, 275},    {kAreaBigSix, 66, 128, 276, 306, 86, 290},
    {kAreaBigEight, 66, 128, 307, 338, 108, 322},
};

namespace {

constexpr const char* kNumberWords[13] = {"",      "",      "two",  "three", "four",   "five",  "six",
                                          "seven", "eight", "nine", "ten",   "eleven", "twelve"};

// How far a spot lies from another in a direction: the gap between their facing edges, twice the
// distance between their extents across it (nothing when they overlap) and a quarter of the distance
// between their centres across it. Negative: it does not lie that way.
int DistanceToward(const TableSpot& from, const TableSpot& to, FocusDirection direction) {
  const bool across = direction == FocusDirection::Up || direction == FocusDirection::Down;
  // Along the direction (a, b: the spans of `from` and `to`), and across it (c, d).
  const int a1 = across ? from.y1 : from.x1, a2 = across ? from.y2 : from.x2;
  const int b1 = across ? to.y1 : to.x1, b2 = across ? to.y2 : to.x2;
  const int c1 = across ? from.x1 : from.y1, c2 = across ? from.x2 : from.y2;
  const int d1 = across ? to.x1 : to.y1, d2 = across ? to.x2 : to.y2;
  const bool forward = direction == FocusDirection::Right || direction == FocusDirection::Down;
  const int along = forward ? (b1 + b2) - (a1 + a2) : (a1 + a2) - (b1 + b2);  // twice the centres' distance
  if (along <= 0) return -1;
  const int gap = std::max(0, forward ? b1 - a2 : a1 - b2);
  const int apart = std::max(0, std::max(d1 - c2, c1 - d2));
  const int centres = std::abs((c1 + c2) - (d1 + d2)) / 2;
  return gap + 2 * apart + centres / 4;
}

int32_t* Slot(int32_t area) {
  const Bet* bet = BetOfArea(area);
  return bet != nullptr && bet->slot != nullptr ? &(game.*bet->slot) : nullptr;
}

// Whether an area takes a bet of its own: the strips take none, and the second rows of three boxes
// hold their first row's bet.
bool TakesBets(int32_t area) {
  const Bet* bet = BetOfArea(area);
  return bet != nullptr && bet->slot != nullptr && (area == 1 || BetOfArea(area - 1)->slot != bet->slot);
}

}  // namespace

int SpotToward(int from, FocusDirection direction) {
  if (from < 0 || from >= kTableSpots) return kPassLineSpot;
  int best = from, bestDistance = 0;
  for (int k = 0; k < kTableSpots; ++k) {
    if (k == from) continue;
    const int d = DistanceToward(tableSpots[from], tableSpots[k], direction);
    if (d >= 0 && (best == from || d < bestDistance)) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

int SpotOfArea(int32_t area) {
  // The remaps of a click: the don't-come bets on the Don't Pass strip, odds in the boxes of their number.
  if (area == kAreaDontCome) area = kAreaDontPass;
  for (const PointNumber& row : pointNumbers) {
    if (area == row.comeOddsArea) area = row.comeArea;
    if (area == row.layOddsArea) area = row.dontComeArea;
  }
  for (int k = 0; k < kTableSpots; ++k)
    if (tableSpots[k].area == area) return k;
  return -1;
}

int HornSpot() {
  return SpotOfArea(kAreaHorn);
}

std::string AreaReadName(int32_t area) {
  if (!TakesBets(area)) return "";
  for (const PointNumber& row : pointNumbers) {
    const std::string number = row.name;
    if (area == row.placeArea) return "Place " + number;
    if (area == row.comeArea) return "Come " + number;
    if (area == row.comeOddsArea) return "Come " + number + " Odds";
    if (area == row.dontComeArea) return "Don't Come " + number;
    if (area == row.layOddsArea) return "Don't Come " + number + " Odds";
  }
  if (area == kAreaBigSix) return "Big Six";
  if (area == kAreaBigEight) return "Big Eight";
  return AreaName(area);
}

int32_t AreaStake(int32_t area) {
  const int32_t* slot = TakesBets(area) ? Slot(area) : nullptr;
  return slot == nullptr ? 0 : *slot;
}

std::vector<AreaReading> ReadBetAreas() {
  // Which area a click at each spot finds now, by the hit test itself.
  std::vector<int32_t> found(kTableSpots);
  for (int k = 0; k < kTableSpots; ++k) found[size_t(k)] = AreaAt(tableSpots[k].clickX, tableSpots[k].clickY).number;

  std::vector<AreaReading> areas;
  for (const BetArea& row : betAreaTable) {
    if (!TakesBets(row.number)) continue;
    AreaReading a;
    a.area = row.number;
    a.name = AreaReadName(row.number);
    const int32_t stake = AreaStake(row.number);
    a.value = stake > 0 ? DollarsText(stake) : "empty";
    a.spot = SpotOfArea(row.number);
    a.offered = a.spot >= 0 && found[size_t(a.spot)] == row.number;
    areas.push_back(std::move(a));
  }
  return areas;
}

std::string DollarsText(int32_t amount) {
  return amount < 0 ? "-$" + std::to_string(-int64_t(amount)) : "$" + std::to_string(amount);
}

const char* NumberWord(int total) {
  return total >= 2 && total <= 12 ? kNumberWords[total] : "";
}

std::string DiceText() {
  const int total = game.die1 + game.die2 + 2;
  return "Dice: " + std::to_string(game.die1 + 1) + " and " + std::to_string(game.die2 + 1) + ", " +
         (total >= 2 && total <= 12 ? kNumberWords[total] : "");
}

std::string PointText() {
  return game.point >= 4 && game.point <= 10 ? std::string("Point: ") + kNumberWords[int(game.point)] : "Off";
}
