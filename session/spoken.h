// What a screen reader says of each happening at the table, in words a player would say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/record.h"

// The table as it was last told to the player: what stands on each bet area, the hand, cash and point.
struct ToldTable {
  std::vector<int32_t> stakes;  // by bet area, in the order of ReadBetAreas()
  std::vector<std::string> names;
  int32_t rack = 0, cash = 0;
  int8_t point = 0;
};
ToldTable ReadToldTable();  // the current table

// What the player's act changed, in one line: "Pass Line $25. Cash $975.", "Took back Field $10. Cash
// $1000.", "$30 in hand."; "" when it changed nothing told.
std::string SpokenAct(const ToldTable& before, const ToldTable& after);
// A landed roll: its dice, every bet it decided, the cash when it changed and the point when it moved:
// "Rolled 3 and 4, seven. Pass Line lost $25. Cash $975. Point off."
std::string SpokenRoll(const RollRecord& roll, const ToldTable& before, const ToldTable& after);
// The three questions a player asks: every bet with its amount; the money and the point; the last roll.
std::string SpokenBets(const ToldTable& table);
std::string SpokenMoney(const ToldTable& table);
std::string SpokenLastRoll();
