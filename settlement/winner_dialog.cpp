// The winner dialog: announces a winning bet and pays the player's choice of what stays on it.
#include <string>

#include "display/display.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/table_events.h"
#include "settlement/settlement.h"

namespace {

constexpr int kDialog = 2;
constexpr int kMessage = 100;
constexpr int kParlay = 101;
constexpr int kSameBet = 102;
constexpr int kTakeAll = 103;
constexpr int kOk = 105;
constexpr int32_t kDefaultCommand = 1;

bool ClosesDialog(const EventRecord& e) {
  if (e.eventItem == kDefaultCommand && e.eventDialog == kDialog) return true;  // Enter
  // Escape is OK too: the choice that is selected is taken, there is still no way round a choice.
  if (e.eventKind == EventMenu && e.eventItem == DialogCancelCommand && e.eventDialog == kDialog) return true;
  return e.eventKind == EventControl && e.eventDialog == kDialog && e.eventControl == kOk;
}

}  // namespace

void ShowWinner(int32_t total, int32_t bet, int32_t winnings, const std::string& name) {
  Platform& p = CurrentPlatform();

  SaveScreen();

  const std::string message = "You Rolled " + std::to_string(total) + ", Bet $" + std::to_string(bet) + " And Won $" +
                              std::to_string(winnings) + "!";
  p.OpenDialog(kDialog, 230, 50, 280, 180, "A Winner on " + name);
  p.AddControl(kDialog, kMessage, ControlStatic, message, 10, 10, 275, 20);
  p.AddControl(kDialog, kParlay, ControlRadioGroupStart, "Parlay Bet (Let it Ride!)", 15, 30, 270, 25);
  p.AddControl(kDialog, kSameBet, ControlRadioButton, "Same Bet (Take Winnings)", 15, 55, 270, 25);
  p.AddControl(kDialog, kTakeAll, ControlRadioButton, "Take Winnings and Bet Back", 15, 80, 270, 25);
  p.AddControl(kDialog, kOk, ControlDefaultPushButton, "  OK  ", 110, 125, 50, 25);
  p.SetCheck(kDialog, kSameBet, true);

  p.ShowDialog(kDialog);
  p.EnableMainWindow(false);
  game.dialogShowing = 1;

  do {
    PollEvent();
  } while (!ClosesDialog(Event));
  // The click that pressed OK must not reach the table once the main window is enabled again; the
  // platform sleeps until it is released.
  WaitForMouseRelease();

  p.EnableMainWindow(true);
  const bool parlay = p.IsChecked(kDialog, kParlay);
  const bool sameBet = p.IsChecked(kDialog, kSameBet);
  TellTableEvent(TableEvent::WinnerChoice, parlay ? kParlay : sameBet ? kSameBet : kTakeAll);
  if (parlay) {
    game.rideAmount = Saturate(int64_t(bet) + winnings);
  } else if (sameBet) {
    AddMoney(game.cash, winnings);
    game.rideAmount = bet;
  } else {
    AddMoney(game.cash, int64_t(bet) + winnings);
    game.rideAmount = 0;
  }

  p.CloseDialog(kDialog);
  PutBackSavedScreen();
  game.skipRepaint = 1;
  game.dialogShowing = 0;
}
