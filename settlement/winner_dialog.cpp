// The winner dialog: announces a winning bet and pays the player's choice of what stays on it.
#include <string>

#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/table_events.h"
#include "settlement/settlement.h"

namespace {

// The dialog's answer told with the command it answers: the winner command of the button taken.
void TellWinnerAnswer(int32_t button) {
  const Table& table = CurrentTable();
  if (table.listeners.answered.empty()) return;
  const Command answered = Command::WinnerAnswers({button});
  for (const auto& l : table.listeners.answered) l.call(answered);
}

}  // namespace

void ShowWinner(int32_t total, int32_t bet, int32_t winnings, const std::string& name) {
  Platform& p = CurrentPlatform();

  bool parlay = false, sameBet = false;
  const Table& table = CurrentTable();
  int unseen = 0;
  if (table.answering == Answering::TakenDown)
    unseen = kWinnerTakeAll;
  else if (table.strategyWinner)  // a strategy's, or answers given before (a roll resumed)
    unseen = table.strategyWinner(total, bet, winnings, name.c_str());
  if (unseen != 0) {
    // Nobody looks: the answer is taken without building the dialog.
    parlay = unseen == kWinnerParlay;
    sameBet = unseen == kWinnerSameBet;
  } else {
    for (const auto& l : table.listeners.winnerShown) l.call(total, bet, winnings, name);
    const std::string message =
        "You Rolled " + std::to_string(total) + ", Bet " + Dollars(bet) + " And Won " + Dollars(winnings) + "!";
    OpenModal(kWinnerDialog, 230, 50, 280, 180, "A Winner on " + name);
    p.AddControl(kWinnerDialog, kWinnerMessage, ControlStatic, message, 10, 10, 275, 20);
    p.AddControl(kWinnerDialog, kWinnerParlay, ControlRadioGroupStart, "Parlay Bet (Let it Ride!)", 15, 30, 270, 25);
    p.AddControl(kWinnerDialog, kWinnerSameBet, ControlRadioButton, "Same Bet (Take Winnings)", 15, 55, 270, 25);
    p.AddControl(kWinnerDialog, kWinnerTakeAll, ControlRadioButton, "Take Winnings and Bet Back", 15, 80, 270, 25);
    p.AddControl(kWinnerDialog, kWinnerOk, ControlDefaultPushButton, "  OK  ", 110, 125, 50, 25);
    p.SetCheck(kWinnerDialog, kWinnerSameBet, true);

    ShowModal(kWinnerDialog);
    // Escape is OK too: the choice that is selected is taken, there is still no way round a choice.
    do PollEvent();
    while (!ModalEnds(kWinnerDialog, {kWinnerOk}) && !ModalCancelled(kWinnerDialog));
    // The click that pressed OK must not reach the table once the main window is enabled again; the
    // platform sleeps until it is released.
    WaitForMouseRelease();

    parlay = p.IsChecked(kWinnerDialog, kWinnerParlay);
    sameBet = p.IsChecked(kWinnerDialog, kWinnerSameBet);
  }
  TellWinnerAnswer(parlay ? kWinnerParlay : sameBet ? kWinnerSameBet : kWinnerTakeAll);
  if (parlay) {
    game.rideAmount = Saturate(int64_t(bet) + winnings);
  } else if (sameBet) {
    PayToCash(winnings);
    game.rideAmount = bet;
  } else {
    PayToCash(int64_t(bet) + winnings);
    game.rideAmount = 0;
  }

  if (unseen != 0) {
    game.skipRepaint = 1;  // as when a dialog closes
    return;
  }
  CloseModal(kWinnerDialog);
}
