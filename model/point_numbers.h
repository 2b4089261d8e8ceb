// The six point numbers and, for each, its bet slots, its table areas and its menu items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"

// Gathers for each point number the bet fields, table areas and menu items that belong to it, so a
// rule can be written once and run over every row. PointIndex turns a dice total into a row, and
// the row's pointers to member then reach the bets of whichever record they are applied to. Rows
// hold no amounts and are constant, so all tables share them.
struct PointNumber {
  int32_t number;    // 4, 5, 6, 8, 9 or 10
  // True odds follow from this: a 4 has 3 ways against the seven's 6, so odds on it are worth 2 to
  // 1, and laying against it 1 to 2.
  int32_t ways;      // of the 36 rolls, how many make it (the seven: 6)
  const char* name;  // "Four" ... "Ten", the place bet's name
  int32_t GameState::*place;
  int32_t GameState::*come;
  int32_t GameState::*comeOdds;
  int32_t GameState::*dontCome;
  // The odds behind the dontCome bet of the same row, kept in the record's dontComeOdds fields.
  int32_t GameState::*layOdds;
  int32_t placeArea, comeArea, comeOddsArea, dontComeArea, layOddsArea;
  // Come and Don't Come have no item per number, as the menu offers them only once.
  int placeItem, comeOddsItem, dontOddsItem;
};

// With fewer rows than this the rest would be zero-filled, and PointIndex(0) would find one.
constexpr int kPointNumbers = 6;

// Initialised by position, and neighbouring members share types, so two swapped entries still
// compile.
constexpr PointNumber pointNumbers[kPointNumbers] = {
    {4, 3, "Four", &GameState::placeBet4, &GameState::comeBet4, &GameState::comeOdds4, &GameState::dontComeBet4,
     &GameState::dontComeOdds4, kAreaFour, kAreaComeFour, kAreaComeFourOdds, kAreaDontFour, kAreaDontFourOdds,
     kMenuPlaceFour, kMenuComeFourOdds, kMenuDontFourOdds},
    {5, 4, "Five", &GameState::placeBet5, &GameState::comeBet5, &GameState::comeOdds5, &GameState::dontComeBet5,
     &GameState::dontComeOdds5, kAreaFive, kAreaComeFive, kAreaComeFiveOdds, kAreaDontFive, kAreaDontFiveOdds,
     kMenuPlaceFive, kMenuComeFiveOdds, kMenuDontFiveOdds},
    {6, 5, "Six", &GameState::placeBet6, &GameState::comeBet6, &GameState::comeOdds6, &GameState::dontComeBet6,
     &GameState::dontComeOdds6, kAreaSix, kAreaComeSix, kAreaComeSixOdds, kAreaDontSix, kAreaDontSixOdds, kMenuPlaceSix,
     kMenuComeSixOdds, kMenuDontSixOdds},
    {8, 5, "Eight", &GameState::placeBet8, &GameState::comeBet8, &GameState::comeOdds8, &GameState::dontComeBet8,
     &GameState::dontComeOdds8, kAreaEight, kAreaComeEight, kAreaComeEightOdds, kAreaDontEight, kAreaDontEightOdds,
     kMenuPlaceEight, kMenuComeEightOdds, kMenuDontEightOdds},
    {9, 4, "Nine", &GameState::placeBet9, &GameState::comeBet9, &GameState::comeOdds9, &GameState::dontComeBet9,
     &GameState::dontComeOdds9, kAreaNine, kAreaComeNine, kAreaComeNineOdds, kAreaDontNine, kAreaDontNineOdds,
     kMenuPlaceNine, kMenuComeNineOdds, kMenuDontNineOdds},
    {10, 3, "Ten", &GameState::placeBet10, &GameState::comeBet10, &GameState::comeOdds10, &GameState::dontComeBet10,
     &GameState::dontComeOdds10, kAreaTen, kAreaComeTen, kAreaComeTenOdds, kAreaDontTen, kAreaDontTenOdds,
     kMenuPlaceTen, kMenuComeTenOdds, kMenuDontTenOdds},
};

// The row of each total from 0 to 12 that is a point number, -1 for the others.
inline constexpr auto kPointIndexOfTotal = [] {
  std::array<int8_t, 13> rows{};
  for (int8_t& r : rows) r = -1;
  for (int i = 0; i < kPointNumbers; ++i) rows[size_t(pointNumbers[i].number)] = int8_t(i);
  return rows;
}();

// The row of a point number, or -1 for any other total: one look-up, for every settler asks on every roll.
constexpr int PointIndex(int32_t total) {
  return total >= 0 && total <= 12 ? kPointIndexOfTotal[size_t(total)] : -1;
}
