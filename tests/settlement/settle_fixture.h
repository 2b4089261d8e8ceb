// The settlement tests' fixture: a probing headless platform, fixed dice, bets on the table and answered winners.
#pragma once

#include <deque>
#include <functional>
#include <ostream>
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
  bool enter = false;   // leave with the Enter key instead of the OK button
  bool escape = false;  // leave with the Escape key
};

// One winner dialog as the player saw it.
struct Winner {
  std::string title;
  std::string message;
  bool operator==(const Winner&) const = default;
};

inline void PrintTo(const Winner& w, std::ostream* os) {
  *os << "{" << w.title << " / " << w.message << "}";
}

// The winner dialog of a bet named `name` that won `won` on a bet of `bet` with the total `total`.
Winner W(const std::string& name, int total, int bet, int won);

using Bets = std::vector<std::pair<int32_t GameState::*, int32_t>>;

// One whole roll from a table with the given bets, and what it leaves.
struct RollCase {
  const char* rule;
  int point;
  Bets bets;
  int face1, face2;  // as the dice show them, 1 to 6
  int cashDelta;
  const char* slotsAfter;  // as GameTest::Slots() writes them
  std::vector<Winner> winners;
  std::vector<Choice> choices = {};  // one per winner dialog; Keep for the rest
  uint8_t working = 0;               // betsWorkOnComeOut
};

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
  // Each case from a fresh table with cash 1000.
  void RunRollCases(const std::vector<RollCase>& cases);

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
