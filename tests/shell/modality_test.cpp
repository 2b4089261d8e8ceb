// Nothing runs inside a roll or a dialog: the player's input for the main window meanwhile is dropped.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "display/display.h"
#include "model/dialogs.h"
#include "model/menu_items.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

ScriptedEvent Mouse(int32_t buttons, int32_t x, int32_t y) {
  ScriptedEvent e;
  e.event.eventKind = EventMouse;
  e.event.eventButtons = buttons;
  e.event.eventWindow = 1;
  e.buttonsAfter = buttons;
  e.x = x;
  e.y = y;
  return e;
}

int32_t Rolls() {
  return std::accumulate(std::begin(game.rollCounts), std::end(game.rollCounts), 0);
}

std::string Titles(const std::vector<std::string>& titles) {
  std::string out;
  for (const std::string& t : titles) out += t + "; ";
  return out;
}

class Modality : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildMenuBar();
    RepaintTable();
    platform().SetHandlers(HandleMenuCommand, HandleWindowEvent);
  }
  // A come-out roll of 3 and 4: the $25 on the pass line wins and its winner dialog comes up.
  void ScriptSeven() {
    for (int i = 0; i < 28; ++i) platform().ScriptRandom({0});
    platform().ScriptRandom({2, 3});
  }
};

// From $975 and $25 on the pass line, Action > Roll throws a come-out seven; the winner dialog keeps
// the same bet. Whatever else the player does meanwhile, the roll ends as that one roll alone ends.
TEST_F(Modality, InputDuringARollOrItsWinnerDialogIsDropped) {
  const struct {
    const char* rule;
    std::function<void(HeadlessPlatform&)> input;  // at the fifth frame of the roll
    std::vector<int> menuAfterRoll;                // scripted behind Action > Roll
    std::function<void(HeadlessPlatform&)> inWinner;
  } cases[] = {
      {"Game > New during the frames", [](HeadlessPlatform& p) { p.PushMenu(kMenuNew); }, {}, nullptr},
      {"Action > Roll during the frames", [](HeadlessPlatform& p) { p.PushMenu(kMenuRoll); }, {}, nullptr},
      {"the Pass Line item during the frames", [](HeadlessPlatform& p) { p.PushMenu(kMenuPassLine); }, {}, nullptr},
      {"Configure during the frames", [](HeadlessPlatform& p) { p.PushMenu(kMenuConfigure); }, {}, nullptr},
      {"a click on the pass line during the frames",
       [](HeadlessPlatform& p) {
         p.PushEvent(Mouse(ButtonLeft, 200, 360));
         p.PushEvent(Mouse(0, 200, 360));
       },
       {},
       nullptr},
      {"a Roll chosen before the winner dialog came up, taken by its loop", nullptr, {kMenuRoll}, nullptr},
      {"Game > New chosen before the winner dialog came up, taken by its loop", nullptr, {kMenuNew}, nullptr},
      {"Game > New while the winner dialog is open", nullptr, {}, [](HeadlessPlatform& p) { p.PushMenu(kMenuNew); }},
      {"a bet item while the winner dialog is open", nullptr, {}, [](HeadlessPlatform& p) { p.PushMenu(kMenuField); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ClearAllBetSlots();
    for (int32_t& count : game.rollCounts) count = 0;
    game.point = 0;
    game.cash = 975;
    game.passLineBet = 25;
    game.rackAmount = 5;
    platform().dialogTitlesShown.clear();
    platform().droppedInput = 0;
    int waits = 0;
    platform().duringWait = [&](HeadlessPlatform& p) {
      if (++waits == 5 && c.input) c.input(p);
    };
    bool inWinner = false;
    platform().dialogResponder = [&](HeadlessPlatform& p, int dialog) {
      if (dialog == kWinnerDialog && c.inWinner && !inWinner) {
        inWinner = true;
        c.inWinner(p);
      }
    };
    ScriptSeven();
    platform().PushMenu(kMenuRoll);
    for (int item : c.menuAfterRoll) platform().PushMenu(item);
    MainLoop();  // ends at the close request that follows the script

    EXPECT_EQ(Rolls(), 1);
    EXPECT_EQ(game.cash, 1000);
    EXPECT_EQ(Slots(), "passLineBet=25");
    EXPECT_EQ(game.rackAmount, 5);
    EXPECT_EQ(Titles(platform().dialogTitlesShown), "A Winner on Pass Line; ");
    EXPECT_GE(platform().droppedInput, 1);
  }
  platform().duringWait = nullptr;
  platform().dialogResponder = nullptr;
}

// Every dialog keeps one protocol: while it is open the main window is disabled and the commands
// that reach its loop are dropped; when it closes the main window is the player's again.
TEST_F(Modality, EveryDialogDropsTheCommandsThatReachItsLoop) {
  const struct {
    int item;
    const char* title;
    uint8_t skipRepaint;  // the configuration dialog ends with a whole new table instead of the kept screen
  } cases[] = {
      {kMenuConfigure, "Configuration", 0},
      {kMenuResults, "ZANDEK! Results", 1},
      {kMenuAbout, "About ZANDEK! Ver 1.02", 1},
      {kMenuPassLine, "Bet on Pass Line", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    game.cash = 975;
    game.passLineBet = 25;
    platform().dialogTitlesShown.clear();
    platform().droppedInput = 0;
    bool disabledWhileOpen = false;
    platform().dialogResponder = [&](HeadlessPlatform& p, int) {
      disabledWhileOpen = !p.mainWindowEnabled && game.dialogShowing == 1 && !p.MainWindowTakesInput();
    };
    platform().PushMenu(c.item);
    platform().PushMenu(kMenuRoll);  // Roll, and New, chosen while it is open
    platform().PushMenu(kMenuNew);
    for (int i = 0; i < 3; ++i) platform().PollEvent();
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(Titles(platform().dialogTitlesShown), std::string(c.title) + "; ");
    EXPECT_EQ(platform().droppedInput, 2);
    EXPECT_EQ(Rolls(), 0);
    EXPECT_TRUE(platform().mainWindowEnabled);
    EXPECT_EQ(game.dialogShowing, 0);
    EXPECT_EQ(game.skipRepaint, c.skipRepaint);
    if (c.item != kMenuConfigure) {
      EXPECT_EQ(game.cash, 975);  // no new game
      EXPECT_EQ(Slots(), "passLineBet=25");
    }
    EXPECT_TRUE(platform().MainWindowTakesInput());
  }
  platform().dialogResponder = nullptr;
}

TEST_F(Modality, AMenuCommandAfterTheRollRunsAsUsual) {
  game.cash = 975;
  game.passLineBet = 25;
  ScriptSeven();
  platform().PushMenu(kMenuRoll);
  platform().PollEvent();
  ASSERT_EQ(Rolls(), 1);
  ASSERT_EQ(game.cash, 1000);
  platform().PushMenu(kMenuNew);
  platform().PollEvent();
  EXPECT_EQ(game.cash, game.startingCash);
  EXPECT_EQ(Slots(), "");
  EXPECT_EQ(Rolls(), 0);
  EXPECT_EQ(platform().droppedInput, 0);
}

// The wait for the button that pressed a winner dialog's OK takes what comes meanwhile without a
// handler, and never lets the main window's input through.
TEST_F(Modality, TheWaitForTheMouseTakesNoCommand) {
  game.cash = 975;
  game.passLineBet = 25;
  platform().dialogResponder = [](HeadlessPlatform& p, int dialog) {
    if (dialog != kWinnerDialog) return;
    p.SetMouse(ButtonLeft, 300, 180);  // OK pressed with the mouse, still held
    p.PushControl(kWinnerDialog, kWinnerOk);
  };
  platform().duringWait = [](HeadlessPlatform& p) {
    if (p.MouseButtons() == 0) return;
    p.PushMenu(kMenuNew);
    p.PushEvent(Mouse(0, 300, 180));
  };
  ScriptSeven();
  platform().PushMenu(kMenuRoll);
  platform().PollEvent();
  EXPECT_EQ(platform().MouseButtons(), 0);
  EXPECT_EQ(game.cash, 1000);
  EXPECT_EQ(Slots(), "passLineBet=25");
  EXPECT_EQ(Rolls(), 1);
  platform().dialogResponder = nullptr;
  platform().duringWait = nullptr;
}

}  // namespace
