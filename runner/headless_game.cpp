// The one headless table runner: the desktop game's start state on the headless platform, and the acts on it.
#include "runner/headless_game.h"

#include <cstdint>
#include <iterator>

#include "betting/betting.h"
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

HeadlessGame::HeadlessGame(const TableSettings& settings, uint32_t seed) {
  platform.drawingEnabled = false;
  platform.closeWhenIdle = false;
  SetCurrentPlatform(&platform);
  platform.SeedRandom(seed);
  platform.dialogResponder = [this](HeadlessPlatform& p, int dialog) { Answer(p, dialog); };

  // The desktop game's start-up before its main loop, with these settings in place of a settings
  // file and sound off; the main loop would install the two handlers.
  TableSettings start = settings;
  start.soundOn = 0;
  start.soundVolume = 100;
  InstallBetHistory();  // Undo, Redo and Bet Again, as in the window
  TableListeners& l = CurrentTable().listeners;
  l.winnerShown.push_back({this, [this](int32_t total, int32_t bet, int32_t winnings, const std::string& name) {
                             shown_ = WinnerShown{name, total, bet, winnings};
                           }});
  l.messageShown.push_back({this, [this](int kind) { messages_.push_back(kind); }});
  OpenTable(&start);
  platform.SetHandlers(MenuChosen, HandleWindowEvent);
}

HeadlessGame::~HeadlessGame() {
  FreeBitmaps();
}

void HeadlessGame::Answer(HeadlessPlatform& p, int dialog) {
  if (dialog == kWinnerDialog) {
    WinnerChoice choice = winnerChoice;
    bool chosen = false;
    // What the dialog shows, as the table told it when it showed it.
    if (chooseWinner) {
      choice = chooseWinner(shown_);
      chosen = true;
    }
    if (keepWinners) winners.push_back(shown_);
    const int button = !chosen && answersSet_           ? answers_.Next()
                       : choice == WinnerChoice::Parlay ? kWinnerParlay
                       : choice == WinnerChoice::Same   ? kWinnerSameBet
                                                        : kWinnerTakeAll;
    p.SetCheck(kWinnerDialog, button, true);
    p.PushControl(kWinnerDialog, kWinnerOk);
  } else if (dialog == kBetDialog) {
    // Asked again (OK greyed by an answer that is no amount, or the dialog back after a refusal): the
    // script has no other answer, and leaves it with Escape as a player would.
    if (betAnswered_) {
      p.PushEscape(kBetDialog);
      return;
    }
    betAnswered_ = true;
    p.SetControlText(kBetDialog, kBetAmount, amountText_);
    p.SetCheck(kBetDialog, kBetTakeBack, takeBack_);
    p.PushControl(kBetDialog, kBetOk);
  }
  // Any other dialog is left to the platform, which presses its default button.
}

bool HeadlessGame::ItemEnabled(int item) const {
  const HeadlessMenuItem* m = platform.menu.find(item);
  return m != nullptr && m->enabled;
}

void HeadlessGame::Menu(int32_t item, const std::string& amountText, bool takeBack) {
  if (!ItemEnabled(item)) return;
  amountText_ = amountText;
  takeBack_ = takeBack;
  betAnswered_ = false;
  CarryOutMenu(item);
}

void HeadlessGame::Choose(int item) {
  if (ItemEnabled(item)) CarryOutMenu(item);
}

void HeadlessGame::Winner(const std::vector<int32_t>& choices) {
  answers_.Set(choices);
  answersSet_ = true;
}

void HeadlessGame::Config(const Command& command) {
  CarryOutConfig(command, withSound);
}

void HeadlessGame::Click(int32_t x, int32_t y) {
  CarryOutClick(x, y);
}

void HeadlessGame::Roll(int32_t face1, int32_t face2) {
  CarryOutRoll(face1, face2);
}

void HeadlessGame::ClearShown() {
  winners.clear();
  messages_.clear();
  platform.alerts.clear();
  platform.dialogTitlesShown.clear();
}

const char* MessageKindName(int kind) {
  switch (kind) {
    case BetTooSmall:
      return "BetTooSmall";
    case OutOfCash:
      return "OutOfCash";
    case CannotRemoveBet:
      return "CannotRemoveBet";
    case IncreaseBet:
      return "IncreaseBet";
    default:
      return "";
  }
}
