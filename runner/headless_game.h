// The one headless table runner: the desktop game after start-up on the headless platform, and the acts on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/table_settings.h"
#include "platform/headless/headless.h"
#include "runner/commands.h"

// How a winner dialog is answered: its radio buttons 101, 102 and 103.
enum class WinnerChoice { Parlay, Same, TakeDown };

// One winner dialog as it was shown: the bet's name from its title, the numbers of its message.
struct WinnerShown {
  std::string name;
  int32_t total = 0, bet = 0, winnings = 0;
};

// The desktop game after start-up, on the headless platform with an empty settings folder (reads give
// the defaults, writes go nowhere): what zandek-sim replays and runs on, Statistics replays on and the
// journal's resume reads a journal on. A table of its own, current on its thread while it lives (the one
// current before it comes back when it ends).
class HeadlessGame : public CommandTable {
 public:
  HeadlessGame(const TableSettings& settings, uint32_t seed);
  ~HeadlessGame() override;
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // A menu item chosen as in the window. A greyed item cannot be chosen and does nothing. The bet dialog
  // is answered with `amountText` typed into its field and "Take Back Bet" checked when `takeBack`, then OK.
  void Menu(int32_t item, const std::string& amountText = "", bool takeBack = false) override;
  // The same choice on a table nobody watches, whose dialogs are answered unseen.
  void Choose(int item);
  // A left click released at client point (x, y).
  void Click(int32_t x, int32_t y) override;
  // A roll whose last frame shows the faces (1 to 6).
  void Roll(int32_t face1, int32_t face2) override;
  // The winner dialogs from here answered in turn by the choices (the last holds), unless chooseWinner is set.
  void Winner(const std::vector<int32_t>& choices) override;
  // A config command's settings; "sound" only `withSound`, as the simulator never sounds.
  void Config(const Command& command) override;
  bool withSound = false;
  bool ItemEnabled(int item) const;

  WinnerChoice winnerChoice = WinnerChoice::Same;
  // When set, answers each winner dialog in place of winnerChoice, from what the dialog shows (as the table
  // tells it, never read back from the dialog's text).
  std::function<WinnerChoice(const WinnerShown&)> chooseWinner;
  bool keepWinners = true;           // false: winner dialogs are answered but not kept
  std::vector<WinnerShown> winners;  // shown since the last ClearShown
  // The table messages (TableMessage kinds) shown since the last ClearShown, as the table told them.
  const std::vector<int>& Messages() const { return messages_; }
  void ClearShown();

  HeadlessPlatform platform{""};  // drawing off: drawing calls and captured screens cost nothing
  ::Table table;                  // the game's table: `game` while this one lives

 private:
  CurrentTableScope current_{table};
  void Answer(HeadlessPlatform& p, int dialog);
  std::string amountText_;
  bool takeBack_ = false;
  bool betAnswered_ = false;  // the bet dialog of this command has had its answer
  WinnerAnswers answers_;
  bool answersSet_ = false;  // a winner command has said how the dialogs are answered
  WinnerShown shown_;        // the winner dialog being answered, as the table told it
  std::vector<int> messages_;
};

const char* MessageKindName(int kind);
