// A strategy run written down as a replay script: replaying it plays the same bets on the same dice.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "runner/headless_game.h"
#include "session/script_command.h"

namespace sim {

// The winner dialog's button of an answer.
int32_t WinnerButton(WinnerChoice choice);

// The run's commands through the session's script writer, into a stream as they come.
class RunRecorder {
 public:
  explicit RunRecorder(std::ostream& out) : out_(out) {}
  // The settings as config lines, a new game to take them, and how winner dialogs are answered.
  void Start(const TableSettings& settings, WinnerChoice winner);
  // A command the run carried out on the table (a bet dialog answered with an amount, or with "Take
  // Back Bet" checked).
  void Write(const Command& command);
  // Cash that the run added (or, negative, banked) outside the game: a comment, as no line can do it.
  void TopUp(int64_t dollars);
  // A roll with its faces; `answers` are the winner dialogs' answers (buttons) in the order they were shown.
  void Roll(const std::vector<int32_t>& answers, int face1, int face2);

 private:
  void Flush();
  std::ostream& out_;
  ScriptWriter writer_;
};

}  // namespace sim
