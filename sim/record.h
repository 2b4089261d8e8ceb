// A strategy run written down as a replay script: replaying it plays the same bets on the same dice.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "sim/table.h"

namespace sim {

class RunRecorder {
 public:
  explicit RunRecorder(std::ostream& out) : out_(out) {}
  // The settings as config lines, a new game to take them, and how winner dialogs are answered.
  void Start(const TableSettings& settings, WinnerChoice winner);
  // A bet dialog answered with an amount, or with "Take Back Bet" checked.
  void Bet(int item, int32_t amount, bool takeBack);
  // Cash that the run added (or, negative, banked) outside the game: a comment, as no line can do it.
  void TopUp(int64_t dollars);
  // A roll with its faces; `answers` are the winner dialogs' answers in the order they were shown.
  void Roll(const std::vector<WinnerChoice>& answers, int face1, int face2);

 private:
  std::ostream& out_;
  WinnerChoice current_ = WinnerChoice::Same;
};

}  // namespace sim
