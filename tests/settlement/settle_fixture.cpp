// The settlement tests' fixture and its probing platform.
#include "tests/settlement/settle_fixture.h"

#include <memory>

#include "display/display.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

// Puts a recording platform under the table and plays the player's part in the winner dialogs. The
// platform's overrides note a call and pass it on to the headless one, except while a held mouse
// button is being simulated. The dialog responder runs inside a roll: it records the dialog, runs
// the test's hook and then takes the next queued answer. Tests therefore queue answers before they
// roll and read winners afterwards.
void ProbePlatform::Tone(int frequency, int length) {
  toneFrequencies.push_back(frequency);
  if (recordDrawing) {
    DrawCall call;
    call.what = "Tone";
    call.x = frequency;
    drawCalls.push_back(call);
  }
  HeadlessPlatform::Tone(frequency, length);
}

int32_t ProbePlatform::MouseButtons() {
  // With a count of 2 the first two reads report the left button and the third goes to the
  // headless platform.
  if (heldButtonReads > 0) {
    --heldButtonReads;
    return ButtonLeft;
  }
  return HeadlessPlatform::MouseButtons();
}

void ProbePlatform::PollEvent() {
  ++polls;
  HeadlessPlatform::PollEvent();
}

void SettleTest::SetUp() {
  GameTest::SetUp();
  auto probe = std::make_unique<ProbePlatform>(settingsFolder.string());
  probe_ = probe.get();
  // Switched before platform_ is reassigned, since that assignment releases whatever platform it
  // held. probe_ is a plain pointer, and platform_ does the owning.
  SetCurrentPlatform(probe_);
  platform_ = std::move(probe);
  const TableSettings settings;
  OpenTable(&settings);
  platform_->dialogResponder = [this](HeadlessPlatform& p, int dialog) {
    if (dialog != 2) return;
    winners.push_back({p.FindDialog(kWinnerDialog)->title, p.ControlText(kWinnerDialog, kWinnerMessage)});
    // Runs before an answer is taken, so the hook sees the game as it stands when the dialog
    // opens.
    if (duringWinner) duringWinner();
    Answer a;
    if (!answers.empty()) {
      a = answers.front();
      answers.pop_front();
    }
    switch (a.choice) {
      case Choice::Keep:
        // Touches no option, so the dialog's own preselection decides.
        break;
      case Choice::Parlay:
        p.SetCheck(kWinnerDialog, kWinnerParlay, true);
        break;
      case Choice::SameBet:
        p.SetCheck(kWinnerDialog, kWinnerSameBet, true);
        break;
      case Choice::TakeAll:
        p.SetCheck(kWinnerDialog, kWinnerTakeAll, true);
        break;
      case Choice::NoneSelected:
        for (int id : {kWinnerParlay, kWinnerSameBet, kWinnerTakeAll}) p.SetCheck(kWinnerDialog, id, false);
        break;
    }
    if (a.escape) p.PushEscape(2);
    if (a.enter) p.PushEnter(kWinnerDialog);  // else the default push button is pressed
  };
}

// Writes only the slots named and takes nothing from the cash, so cash changes in the tests come
// from settlement alone.
void SettleTest::PutBets(const Bets& bets) {
  for (const auto& [slot, amount] : bets) game.*slot = amount;
  RepaintTable();
}

void SettleTest::Roll(int face1, int face2) {
  // Fills the fourteen tumbling frames, two draws each, so that the chosen faces land in the
  // fifteenth.
  for (int i = 0; i < 28; ++i) probe().ScriptRandom({(i * 5 + 2) % 6});
  probe().ScriptRandom({face1 - 1, face2 - 1});
  RollDice();
}

void SettleTest::SetDice(int face1, int face2) {
  game.die1 = uint8_t(face1 - 1);
  game.die2 = uint8_t(face2 - 1);
  game.diceTotal = face1 + face2;
}

Colour SettleTest::ChipCentre(int x, int y, int j) const {
  // Chips in a stack lie 3 pixels apart. For a stack at (250, 300) the first chip is read at (263,
  // 311).
  return platform_->Window().At(x + 3 * j - 1 + 11, y + 11);
}

bool SettleTest::StackAt(int x, int y) const {
  const HeadlessImage* clean = platform_->FindPicture(game.tableDC);
  // Compares the same pixel on the screen and on the bare table picture, so any difference counts
  // as a chip.
  return ChipCentre(x, y) != clean->At(x + 2 + 11, y + 11);
}

Colour SettleTest::ChipColour(Picture chip) const {
  return platform_->FindPicture(chip)->At(11, 11);
}

Winner W(const std::string& name, int total, int bet, int won) {
  return {"A Winner on " + name, "You Rolled " + std::to_string(total) + ", Bet $" + std::to_string(bet) +
                                     " And Won $" + std::to_string(won) + "!"};
}

void SettleTest::RunRollCases(const std::vector<RollCase>& cases) {
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    game.cash = 1000;
    game.point = int8_t(c.point);
    game.betsWorkOnComeOut = c.working;
    winners.clear();
    answers.clear();
    // Must follow the clearing above, or answers left over from an earlier case would be used
    // first.
    for (Choice choice : c.choices) answers.push_back({choice, false});
    PutBets(c.bets);
    Roll(c.face1, c.face2);
    EXPECT_EQ(game.cash - 1000, c.cashDelta);
    EXPECT_EQ(Slots(), c.slotsAfter);
    EXPECT_EQ(winners, c.winners);
  }
}
