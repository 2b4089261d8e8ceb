// Every command of the menu bar, the two switches, the bet items and their areas, and the way out.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "model/bet_areas.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

// Runs the menu commands against a known table and compares what they leave behind: money, bets,
// switches, check marks, settings file and dialogs. Choose fills the global Event and calls
// HandleMenuCommand directly, and Summary turns the resulting state into one line of text. SetUp
// must build the bar first, because the marks are read from its items, and it writes a settings
// file that differs from the game in memory so that reading and saving can be told apart.
class MenuCommandTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildMenuBar();
    platform().SetHandlers(HandleMenuCommand, HandleWindowEvent);
    std::filesystem::create_directories(settingsFolder);
    // Cash=500 and Working=1 differ from the new game's 1000 and 0. Retrieve therefore shows as
    // start=500 working=1, and Save as file=1000.
    std::ofstream(settingsFolder / "Zandek!.ini") << "[Zandek!]\nCash=500\nWorking=1\n";
    // The bet dialog is answered with 10; every other dialog with its default button.
    platform().dialogResponder = [](HeadlessPlatform& p, int dialog) {
      // An amount already in the field is left alone.
      if (dialog == kBetDialog && p.ControlText(kBetDialog, kBetAmount).empty())
        p.SetControlText(kBetDialog, kBetAmount, "10");
    };
  }
  // Skips the event queue and with it the greying of the bar, so an item can be chosen whatever
  // its state. Clearing Event first keeps fields of an earlier event, such as eventDialog, out of
  // this one.
  void Choose(int item) {
    Event = EventRecord{};
    Event.eventKind = EventMenu;
    Event.eventItem = item;
    Event.eventWindow = 1;
    HandleMenuCommand();
  }
  // Puts everything a command may change into one line, so an unwanted side effect fails the
  // comparison as surely as a missing effect.
  std::string Summary() {
    HeadlessPlatform& p = platform();
    std::string dialogs;
    for (const std::string& title : p.dialogTitlesShown) dialogs += (dialogs.empty() ? "" : ",") + title;
    // rollCounts holds a count per result, so the sum is the number of rolls thrown.
    const int32_t rolls = std::accumulate(std::begin(game.rollCounts), std::end(game.rollCounts), 0);
    // The two digits of marks are All Bets Off, then Bets Work on Come: "10" means just the first
    // is checked. The file value falls back to 0 when the key cannot be read.
    return "start=" + std::to_string(game.startingCash) + " cash=" + std::to_string(game.cash) +
           " point=" + std::to_string(game.point) + " bets=[" + Slots() + "] rolls=" + std::to_string(rolls) +
           " off=" + std::to_string(game.allBetsOff) + " working=" + std::to_string(game.betsWorkOnComeOut) +
           " marks=" + std::to_string(p.menu.at(kMenuAllBetsOff).checked) +
           std::to_string(p.menu.at(kMenuBetsWorkOnCome).checked) +
           " file=" + std::to_string(GetPrivateProfileInt("Zandek!", "Cash", 0, "Zandek!.ini")) +
           " help=" + std::to_string(p.helpOpened) + " dialogs=[" + dialogs + "]";
  }
};

TEST_F(MenuCommandTest, EveryCommandOfTheBar) {
  // Exit is left out because it would end the test process; it has its own test at the end.
  const struct {
    int item;
    const char* command;
    const char* after;
  } cases[] = {
      {0, "a popup title does nothing",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=500 help=0 dialogs=[]"},
      {1, "New starts over",
       "start=1000 cash=1000 point=0 bets=[] rolls=0 off=0 working=0 marks=00 file=500 help=0 dialogs=[]"},
      {2, "Configure, closed with Use, starts over",
       "start=1000 cash=1000 point=0 bets=[] rolls=0 off=0 working=0 marks=00 file=500 help=0 "
       "dialogs=[Configuration]"},
      {3, "Retrieve reads the file; the cash waits for a new game",
       "start=500 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=1 marks=01 file=500 help=0 dialogs=[]"},
      {4, "Save writes the file",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=1000 help=0 dialogs=[]"},
      {5, "a separator does nothing",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=500 help=0 dialogs=[]"},
      {6, "Results shows the window",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=500 help=0 "
       "dialogs=[ZANDEK! Results]"},
      {11, "Roll throws an easy eight: the Field loses, the point stays",
       "start=1000 cash=965 point=6 bets=[] rolls=1 off=0 working=0 marks=00 file=500 help=0 dialogs=[]"},
      {12, "All Bets Off turns on with its mark",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=1 working=0 marks=10 file=500 help=0 dialogs=[]"},
      {13, "All Bets Down returns every bet and keeps the point",
       "start=1000 cash=1000 point=6 bets=[] rolls=0 off=0 working=0 marks=00 file=500 help=0 dialogs=[]"},
      {14, "Bets Work on Come turns on with its mark",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=1 marks=01 file=500 help=0 dialogs=[]"},
      {18, "Don't Pass during a point books a Don't Come bet",
       "start=1000 cash=955 point=6 bets=[fieldBet=35 dontComeBet=10] rolls=0 off=0 working=0 marks=00 file=500 "
       "help=0 dialogs=[Bet on Don't Come]"},
      {36, "a bet item opens the bet dialog for its area",
       "start=1000 cash=955 point=6 bets=[fieldBet=45] rolls=0 off=0 working=0 marks=00 file=500 help=0 "
       "dialogs=[Bet on Field]"},
      {62, "Help opens the help",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=500 help=1 dialogs=[]"},
      {63, "About shows the about box",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=500 help=0 "
       "dialogs=[About ZANDEK! Ver 1.02]"},
      {64, "the end of the list does nothing",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=500 help=0 dialogs=[]"},
      {99, "an unknown item does nothing",
       "start=1000 cash=965 point=6 bets=[fieldBet=35] rolls=0 off=0 working=0 marks=00 file=500 help=0 dialogs=[]"},
  };
  for (const auto& c : cases) {
    // The framework has already called SetUp once and will call TearDown once more at the end, so
    // tearing down first keeps the calls in pairs.
    TearDown();
    SetUp();  // a fresh table and settings file for every command
    // 965 in cash and 35 on the Field make 1000. All Bets Down thus returns to 1000, a lost Field
    // bet leaves 965, and a further bet of 10 leaves 955.
    game.cash = 965;
    game.fieldBet = 35;
    game.point = 6;
    platform().ScriptRandom({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    Choose(c.item);
    EXPECT_EQ(Summary(), c.after) << c.item << ": " << c.command;
    // Holds after the bet items too: the area is pending just while the command runs.
    EXPECT_EQ(game.menuBetArea, 0) << c.item;
    EXPECT_TRUE(platform().alerts.empty()) << c.item;
  }
}

// One item serves two bets. Without a point it books Don't Pass (area 3); once a point is set it
// books Don't Come (area 4).
TEST_F(MenuCommandTest, TheDontPassItemFollowsThePoint) {
  Choose(kMenuDontPass);
  EXPECT_EQ(game.areaNumber, 3);
  EXPECT_EQ(game.dontPassBet, 10);
  game.point = 9;
  Choose(kMenuDontPass);
  EXPECT_EQ(game.areaNumber, 4);
  EXPECT_EQ(game.dontComeBet, 10);
}

TEST_F(MenuCommandTest, EachBetItemNamesItsArea) {
  // The areas do not follow the item order, so no fixed offset would do: items 26 and 27 give
  // areas 27 and 26, and the Come odds from item 48 start at area 54 while the Don't odds from
  // item 54 start at 48. Item 18 is missing because its area depends on the point.
  const struct {
    int item;
    int32_t area;
  } cases[] = {
      {17, 1},  {19, 5},  {20, 6},  {21, 7},  {22, 8},  {23, 9},  {24, 10}, {25, 11}, {26, 27},
      {27, 26}, {30, 22}, {31, 23}, {32, 24}, {33, 25}, {36, 2},  {37, 20}, {38, 19}, {39, 17},
      {40, 12}, {41, 13}, {42, 15}, {43, 21}, {44, 28}, {47, 41}, {48, 54}, {49, 55}, {50, 56},
      {51, 57}, {52, 58}, {53, 59}, {54, 48}, {55, 49}, {56, 50}, {57, 51}, {58, 52}, {59, 53},
  };
  for (const auto& c : cases) {
    platform().dialogTitlesShown.clear();
    // Reset so that the area of the item before cannot pass for this one's.
    game.areaNumber = 0;
    Choose(c.item);
    EXPECT_EQ(game.areaNumber, c.area) << "item " << c.item;
    // Must hold before the title at index 0 is read.
    ASSERT_EQ(platform().dialogTitlesShown.size(), 1u) << "item " << c.item;
    EXPECT_EQ(platform().dialogTitlesShown[0], std::string("Bet on ") + AreaName(c.area)) << "item " << c.item;
  }
  // The items that are no bets open no bet dialog.
  for (int item : {7, 9, 10, 15, 16, 28, 29, 34, 35, 45, 46, 60, 61}) {
    // The items here are popup titles, the strings that close a popup, and the separator 7.
    platform().dialogTitlesShown.clear();
    Choose(item);
    EXPECT_TRUE(platform().dialogTitlesShown.empty()) << "item " << item;
  }
}

TEST_F(MenuCommandTest, TheSwitchesTurnOverWithTheirCheckMarks) {
  for (int item : {12, 14}) {
    // A reference, so the checks below read the flag as it stands after each choice.
    uint8_t& flag = item == 12 ? game.allBetsOff : game.betsWorkOnComeOut;
    const std::string text = platform().menu.at(item).text;
    Choose(item);
    EXPECT_EQ(flag, 1) << item;
    EXPECT_TRUE(platform().menu.at(item).checked) << item;
    Choose(item);
    EXPECT_EQ(flag, 0) << item;
    EXPECT_FALSE(platform().menu.at(item).checked) << item;
    // The mark is kept apart from the text, which must come through both turns unchanged.
    EXPECT_EQ(platform().menu.at(item).text, text) << item;
  }
  // A flag that reads neither 0 nor 1 is off, and the switch turns it on.
  game.betsWorkOnComeOut = 5;
  Choose(kMenuBetsWorkOnCome);
  EXPECT_EQ(game.betsWorkOnComeOut, 1);
  EXPECT_TRUE(platform().menu.at(kMenuBetsWorkOnCome).checked);
}

TEST_F(MenuCommandTest, AllBetsOffMakesARollSettleNothing) {
  game.point = 6;
  game.passLineBet = 10;
  game.placeBet8 = 12;
  Choose(kMenuAllBetsOff);
  // The values 2 and 3 stand for dice of 3 and 4. They alternate, so two neighboring draws make
  // seven wherever in the list the final throw falls.
  platform().ScriptRandom({2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3});
  Choose(kMenuRoll);  // a seven-out
  // The switch holds back the bets, not the game: the point of 6 is still lost and counted, while
  // both bets stay on the table unpaid and uncollected.
  EXPECT_EQ(game.point, 0);
  EXPECT_EQ(game.pointsLost, 1);
  EXPECT_EQ(Slots(), "passLineBet=10 placeBet8=12");
}

TEST_F(MenuCommandTest, SavedWorkingSwitchComesBackAtTheNextStart) {
  Choose(kMenuBetsWorkOnCome);
  Choose(kMenuSaveConfig);
  // Cleared in memory, so the 1 expected below has to be read from the file.
  game.betsWorkOnComeOut = 0;
  // The settings are read before the bar is built, because the check mark is taken from the flag.
  InitGameState();
  BuildMenuBar();
  EXPECT_EQ(game.betsWorkOnComeOut, 1);
  EXPECT_TRUE(platform().menu.at(kMenuBetsWorkOnCome).checked);
}

TEST_F(MenuCommandTest, EnterInADialogIsNotTheNewCommand) {
  game.cash = 965;
  game.fieldBet = 35;
  // A control in a dialog can carry the number 1, the same as New. A dialog number in the event
  // marks it as the dialog's own; taken for New, it would put the cash at 1000 and clear the Field
  // bet.
  for (int dialog : {2, 9, 12, 20, 30}) {
    Event = EventRecord{};
    Event.eventKind = EventMenu;
    Event.eventItem = 1;
    Event.eventDialog = dialog;
    HandleMenuCommand();
    EXPECT_EQ(game.cash, 965) << dialog;
    EXPECT_EQ(game.fieldBet, 35) << dialog;
  }
}

TEST_F(MenuCommandTest, ExitEndsTheProgramWithStatusZeroAndSavesNothing) {
  // Differs from the 500 in the file, so a save on the way out would show.
  game.startingCash = 250;
  // The exit happens in a child process, so this test goes on afterwards. Both processes see the
  // same file on disk, which makes the next check count.
  EXPECT_EXIT(Choose(kMenuExit), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(GetPrivateProfileInt("Zandek!", "Cash", 0, "Zandek!.ini"), 500);
}

}  // namespace
