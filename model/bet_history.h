// What Undo, Redo and Bet Again work from: the bets as they stood before and after each step since the last roll.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Everything a bet can change at the table: cash, the rack, the 50 bet slots, the two switches, and
// whether Bet Again still offers the bets of the last roll.
struct BetPosition {
  int32_t cash = 0, rackAmount = 0;
  std::array<int32_t, 50> bets{};  // the bet slots, in betSlots' order
  uint8_t allBetsOff = 0, betsWorkOnComeOut = 0;
  bool againOffered = false;
  bool operator==(const BetPosition&) const = default;
};

struct BetHistory {
  bool kept = false;  // the table keeps a history (its menu has Undo, Redo and Bet Again)
  std::vector<std::pair<BetPosition, BetPosition>> undo, redo;  // each step: before, after
  // the step under way: how deep (a dialog's poll may carry a second act), the bets before it, and
  // whether a roll or a new game ended the history in the middle of it
  int depth = 0;
  bool ended = false;
  BetPosition before;
  // the bets the roll being settled decided (slot, stake), and those the last roll took off the table
  std::vector<std::pair<int, int32_t>> decided, taken;
  bool againOffered = false;
};
