// The bet area table: every named rectangle of the table picture, and the lookups over it.
#pragma once

#include <cstdint>

struct BetArea {
  int32_t number;
  const char* name;
  int32_t x1, x2, y1, y2;
};

constexpr int kAreaRows = 60;
constexpr int32_t kNoArea = 60;
extern const BetArea betAreaTable[kAreaRows];

// Copies a row's name and rectangle into the last-row fields (the lookups add its number).
void ReadAreaRow(const BetArea& row);

// The name of the row with the given number ("x" for anything that is not 1 to 60).
const char* AreaName(int32_t number);

// The hit test of a released table click at (clickX, clickY), with every remap; prepares the offer.
void FindClickedArea();
// Walks the rows from row 1 and stops at the row with the given number (the end row when none).
void FindAreaRow(int32_t number);
