// Every bet area of the table in one constant table: its area, slot, menu item, names and chip anchor (what a bet
// pays, its unit and the totals that decide it are the table's rules: model/table_rules.h).
#pragma once

#include <array>
#include <cstdint>

#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"

// How an offer on an area adds to its bet.
enum class BetRule : uint8_t {
  None,   // takes no offer: a label, or a number's box that the game fills
  Plain,  // the whole offer
  Place,  // whole units of `unit`, at least one
  Horn,   // whole units of $4, at least one, and never below the table's minimum
  Odds,   // up to the odds limit behind `flat`
};

struct Bet {
  int32_t area;
  BetRule rule;
  int32_t GameState::*slot;  // where its chips stand; nullptr for a label
  int32_t GameState::*flat;  // odds: the bet they stand behind
  int32_t number;            // the point number of a number's box, place bet or odds; 0 for the rest
  int menuItem;              // the item of the menus that offers it, 0 for none
  const char* menuText;      // that item's text
  const char* shortName;     // its name on zandek-sim's command line, "" for none
  bool followsWorking;       // off on the come-out roll unless "Bets Work on Come" is on (a bet's own row says it
                             // too: model/table_rules.h; this serves the numbers' boxes, which have none)
  // Where its stack stands: the anchor when the area is redrawn, and when the whole table is.
  int16_t chipX, chipY, tableX;
  int32_t under, over;  // areas sharing its picture: their stacks drawn before and after its own
};

namespace bet_rows {

// The numbers' boxes stand in columns, one for each point number.
constexpr int16_t kColumnX[kPointNumbers] = {95, 150, 210, 270, 326, 385};

constexpr Bet Plain(int32_t area, int32_t GameState::*slot, int item, const char* text, const char* name, int16_t x,
                    int16_t y) {
  return {area, BetRule::Plain, slot, nullptr, 0, item, text, name, false, x, y, x, 0, 0};
}

// Row i of each group of six: the place bets, the don't boxes, the come boxes, the lay and come odds.
constexpr Bet PlaceRow(int i, const char* text, const char* name) {
  const PointNumber& n = pointNumbers[i];
  return {n.placeArea, BetRule::Place, n.place,     nullptr, n.number,    n.placeItem, text,
          name,        true,           kColumnX[i], 139,     kColumnX[i], 0,           0};
}
constexpr Bet DontBoxRow(int i) {
  const PointNumber& n = pointNumbers[i];
  return {n.dontComeArea, BetRule::None, n.dontCome, nullptr,     n.number, 0, "", "",
          true,           kColumnX[i],   62,         kColumnX[i], 0,        0};
}
constexpr Bet ComeBoxRow(int i) {
  const PointNumber& n = pointNumbers[i];
  return {n.comeArea, BetRule::None, n.come, nullptr, n.number, 0, "", "", true, kColumnX[i], 113, kColumnX[i], 0, 0};
}
constexpr Bet LayOddsRow(int i, const char* text, const char* name) {
  const PointNumber& n = pointNumbers[i];
  const int16_t x = int16_t(kColumnX[i] + 5);
  return {n.layOddsArea, BetRule::Odds, n.layOdds, n.dontCome, n.number, n.dontOddsItem, text,
          name,          true,          x,         54,         x,        n.dontComeArea, 0};
}
// The artwork's come odds: redrawn alone, their stacks stand 5 pixels right of where the whole table's
// redraw puts them on every number but the 4 (100, 160, 220, 280, 336, 395 against the columns' + 5).
constexpr int16_t kComeOddsX[kPointNumbers] = {100, 160, 220, 280, 336, 395};
constexpr Bet ComeOddsRow(int i, const char* text, const char* name) {
  const PointNumber& n = pointNumbers[i];
  return {n.comeOddsArea,
          BetRule::Odds,
          n.comeOdds,
          n.come,
          n.number,
          n.comeOddsItem,
          text,
          name,
          true,
          kComeOddsX[i],
          105,
          int16_t(kColumnX[i] + 5),
          n.comeArea,
          0};
}
constexpr Bet Label(int32_t area) {
  return {area, BetRule::None, nullptr, nullptr, 0, 0, "", "", false, 0, 0, 0, 0, 0};
}

}  // namespace bet_rows

// Row n - 1 is area n; the Eleven, Twelve and Three boxes' second rows take the bet of their first.
inline constexpr Bet bets[kAreaRows - 1] = {
    bet_rows::Plain(kAreaPassLine, &GameState::passLineBet, kMenuPassLine, "&Pass Line", "passLine", 230, 350),
    bet_rows::Plain(kAreaField, &GameState::fieldBet, kMenuField, "&Field", "field", 250, 300),
    // The Don't Pass and Don't Come bars share one rectangle: each redraws the other after itself, and
    // the one item offers Don't Pass on the come-out and Don't Come during a point.
    {kAreaDontPass, BetRule::Plain, &GameState::dontPassBet, nullptr, 0, kMenuDontPass, "&Don't Pass", "dontPass",
     false, 75, 250, 75, 0, kAreaDontCome},
    {kAreaDontCome, BetRule::Plain, &GameState::dontComeBet, nullptr, 0, kMenuDontPass, "&Don't Pass", "dontCome",
     false, 245, 250, 245, 0, kAreaDontPass},
    bet_rows::Plain(kAreaCome, &GameState::comeBet, kMenuCome, "&Come", "come", 300, 200),
    bet_rows::PlaceRow(0, "&Four", "place4"),
    bet_rows::PlaceRow(1, "F&ive", "place5"),
    bet_rows::PlaceRow(2, "&Six", "place6"),
    bet_rows::PlaceRow(3, "&Eight", "place8"),
    bet_rows::PlaceRow(4, "&Nine", "place9"),
    bet_rows::PlaceRow(5, "&Ten", "place10"),
    bet_rows::Plain(kAreaSeven, &GameState::sevenBet, kMenuSeven, "&Seven", "seven", 455, 105),
    bet_rows::Plain(kAreaEleven, &GameState::elevenBet, kMenuEleven, "&Eleven", "eleven", 545, 310),
    bet_rows::Plain(kAreaElevenToo, &GameState::elevenBet, 0, "", "", 545, 310),
    bet_rows::Plain(kAreaTwelve, &GameState::twelveBet, kMenuTwelve, "Twel&ve", "twelve", 455, 310),
    bet_rows::Plain(kAreaTwelveToo, &GameState::twelveBet, 0, "", "", 455, 310),
    bet_rows::Plain(kAreaThree, &GameState::threeBet, kMenuThree, "&Three", "three", 545, 265),
    bet_rows::Plain(kAreaThreeToo, &GameState::threeBet, 0, "", "", 545, 265),
    bet_rows::Plain(kAreaTwo, &GameState::twoBet, kMenuTwo, "T&wo", "two", 455, 265),
    {kAreaHorn, BetRule::Horn, &GameState::hornBet, nullptr, 0, kMenuHorn, "&Horn", "horn", false, 455, 355, 455, 0, 0},
    bet_rows::Plain(kAreaAnyCraps, &GameState::anyCrapsBet, kMenuAnyCraps, "&Any Craps", "anyCraps", 455, 140),
    {kAreaHardFour, BetRule::Plain, &GameState::hardFourBet, nullptr, 0, kMenuHardFour, "&Four", "hard4", true, 545,
     222, 545, 0, 0},
    {kAreaHardSix, BetRule::Plain, &GameState::hardSixBet, nullptr, 0, kMenuHardSix, "&Six", "hard6", true, 455, 177,
     455, 0, 0},
    {kAreaHardEight, BetRule::Plain, &GameState::hardEightBet, nullptr, 0, kMenuHardEight, "&Eight", "hard8", true, 455,
     222, 455, 0, 0},
    {kAreaHardTen, BetRule::Plain, &GameState::hardTenBet, nullptr, 0, kMenuHardTen, "&Ten", "hard10", true, 545, 177,
     545, 0, 0},
    // Big Six and Big Eight share one square: each redraws the other first.
    {kAreaBigEight, BetRule::Plain, &GameState::bigEightBet, nullptr, 0, kMenuBigEight, "Big Eig&ht", "bigEight", false,
     85, 315, 85, kAreaBigSix, 0},
    {kAreaBigSix, BetRule::Plain, &GameState::bigSixBet, nullptr, 0, kMenuBigSix, "&Big Six", "bigSix", false, 65, 280,
     65, kAreaBigEight, 0},
    bet_rows::Plain(kAreaCAndE, &GameState::cAndEBet, kMenuCAndE, "&C and E", "cAndE", 412, 230),
    // clang-format off
    bet_rows::DontBoxRow(0), bet_rows::DontBoxRow(1), bet_rows::DontBoxRow(2),
    bet_rows::DontBoxRow(3), bet_rows::DontBoxRow(4), bet_rows::DontBoxRow(5),
    // clang-format on
    // the numbers' "All" and "Inside" strips
    // clang-format off
    bet_rows::Label(kAreaAllNumbersLeft), bet_rows::Label(kAreaAllNumbersRight), bet_rows::Label(kAreaInsideNumbers),
    bet_rows::Label(kAreaAllDontPassLeft), bet_rows::Label(kAreaAllDontPassRight), bet_rows::Label(kAreaInsideDontPass),
    // clang-format on
    {kAreaPassLineOdds, BetRule::Odds, &GameState::passLineOddsBet, &GameState::passLineBet, 0, kMenuPassLineOdds,
     "&Passline Odds", "passLineOdds", false, 230, 385, 230, 0, 0},
    // clang-format off
    bet_rows::ComeBoxRow(0), bet_rows::ComeBoxRow(1), bet_rows::ComeBoxRow(2),
    bet_rows::ComeBoxRow(3), bet_rows::ComeBoxRow(4), bet_rows::ComeBoxRow(5),
    // clang-format on
    bet_rows::LayOddsRow(0, "Don't &4 Odds", "dontComeOdds4"),
    bet_rows::LayOddsRow(1, "Don't &5 Odds", "dontComeOdds5"),
    bet_rows::LayOddsRow(2, "Don't &6 Odds", "dontComeOdds6"),
    bet_rows::LayOddsRow(3, "Don't &8 Odds", "dontComeOdds8"),
    bet_rows::LayOddsRow(4, "Don't &9 Odds", "dontComeOdds9"),
    bet_rows::LayOddsRow(5, "Don't &10 Odds", "dontComeOdds10"),
    bet_rows::ComeOddsRow(0, "Come &Four Odds", "comeOdds4"),
    bet_rows::ComeOddsRow(1, "Come F&ive Odds", "comeOdds5"),
    bet_rows::ComeOddsRow(2, "Come &Six Odds", "comeOdds6"),
    bet_rows::ComeOddsRow(3, "Come &Eight Odds", "comeOdds8"),
    bet_rows::ComeOddsRow(4, "Come &Nine Odds", "comeOdds9"),
    bet_rows::ComeOddsRow(5, "Come &Ten Odds", "comeOdds10"),
};

constexpr bool BetRowsInAreaOrder() {
  for (int i = 0; i < kAreaRows - 1; ++i)
    if (bets[i].area != i + 1) return false;
  return true;
}
static_assert(BetRowsInAreaOrder(), "row n - 1 of the bets is area n");

// The row of an area; nullptr for no area (the end row, 0, anything outside the table).
constexpr const Bet* BetOfArea(int32_t area) {
  return area >= 1 && area < kAreaRows ? &bets[area - 1] : nullptr;
}

// Whether a row's bet belongs to the don't side of a number: a don't box, or odds laid behind one.
constexpr bool OnDontSide(const Bet& bet) {
  const int i = PointIndex(bet.number);
  return i >= 0 && (bet.slot == pointNumbers[i].dontCome || bet.flat == pointNumbers[i].dontCome);
}

namespace bet_rows {
// For each menu item, the area of the first row it offers (0: none).
constexpr std::array<int8_t, kMenuEnd> AreaOfItemList() {
  std::array<int8_t, kMenuEnd> list{};
  for (const Bet& b : bets)
    if (b.menuItem != 0 && list[size_t(b.menuItem)] == 0) list[size_t(b.menuItem)] = int8_t(b.area);
  return list;
}
inline constexpr std::array<int8_t, kMenuEnd> kAreaOfItem = AreaOfItemList();
}  // namespace bet_rows

// The first row that a menu item offers; nullptr for an item that offers no bet.
constexpr const Bet* BetOfItem(int item) {
  if (item <= 0 || item >= kMenuEnd || bet_rows::kAreaOfItem[size_t(item)] == 0) return nullptr;
  return &bets[bet_rows::kAreaOfItem[size_t(item)] - 1];
}
