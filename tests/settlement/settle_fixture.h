// The settlement tests' fixture: a probing headless platform, fixed dice, bets on the table and answered winners.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/support/fixture.h"

// The headless platform with three probes: every Tone's frequency (also in drawCalls as "Tone" while
// drawing is recorded, to show where it falls among the frames), mouse reads that report a held left
// button for a while, and a count of PollEvent calls.
class ProbePlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void Tone(int frequency, int length) override;
  int32_t MouseButtons() override;
  void PollEvent() override;

  std::vector<int> toneFrequencies;
  int heldButtonReads = 0;  // this many MouseButtons reads still report the left button
  int polls = 0;
};

// How the player answers one winner dialog.
enum class Choice { Keep, Parlay, SameBet, TakeAll, NoneSelected };
struct Answer {
  Choice choice = Choice::Keep;
  bool enter = false;  // leave with the Enter key instead of the OK button
};

// One winner dialog as the player saw it.
struct Winner {
  std::string title;
  std::string message;
  bool operator==(const Winner&) const = default;
};

using Bets = std::vector<std::pair<int32_t GameState::*, int32_t>>;

class SettleTest : public GameTest {
 protected:
  void SetUp() override;

  ProbePlatform& probe() { return *probe_; }

  // Sets the slots and draws the table with them, as if the bets had been placed.
  void PutBets(const Bets& bets);
  // Rolls through RollDice with the faces given as the dice show them (1 to 6): 28 tumbling values, then the two.
  void Roll(int face1, int face2);
  // Sets the dice and the total without rolling, for calling one settler directly.
  void SetDice(int face1, int face2);

  // The pixel at the centre of the j-th chip (from 1) of a stack anchored at (x, y).
  Colour ChipCentre(int x, int y, int j = 1) const;
  // Whether the first chip of a stack anchored at (x, y) is on the screen (the clean table shows there otherwise).
  bool StackAt(int x, int y) const;
  // The colour the headless chip picture shows inside its disc.
  Colour ChipColour(Picture chip) const;

  std::deque<Answer> answers;  // taken one per winner dialog; Keep once they run out
  std::vector<Winner> winners;
  std::function<void()> duringWinner;  // runs inside every winner dialog before it is answered
  ProbePlatform* probe_ = nullptr;
};
