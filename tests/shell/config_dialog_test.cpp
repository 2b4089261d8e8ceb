// The configuration dialog: its controls, the marks it opens with, and the button the focus decides.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

// Runs the configuration dialog with scripted answers and checks its layout, its opening marks,
// and what each way out does to the settings, the settings file and the game in play. The
// responder is set before RunConfigDialog and acts while that call runs; the checks follow once it
// has returned. File(), Settings() and Marks() turn the file, the game state and the checked
// controls into strings, so that one table row can hold a whole expected result. The game state is
// shared, so the table tests set their starting values again for every row.
class ConfigDialogTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildMenuBar();
  }
  // Gives "none" for a file that cannot be opened, which keeps a missing file apart from an empty
  // one, read as "".
  std::string File() const {
    std::ifstream in(settingsFolder / "Zandek!.ini");
    if (!in) return "none";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The order is cash, odds, minimum, working, sound, volume: "500/1/2/0/0/40" is $500, single
  // odds, a $2 minimum, bets not working on the come-out, sound off and volume 40.
  static std::string Settings() {
    return std::to_string(game.startingCash) + "/" + std::to_string(game.oddsMultiple) + "/" +
           std::to_string(game.minimumBet) + "/" + std::to_string(game.betsWorkOnComeOut) + "/" +
           std::to_string(game.soundOn) + "/" + std::to_string(game.soundVolume);
  }
  static std::string Marks(HeadlessPlatform& p) {
    std::string marks;
    // Goes through the controls in the dialog's own order, so the marks come out group by group,
    // whatever order they were set in.
    for (const HeadlessControl& c : p.FindDialog(kConfigDialog)->controls)
      if (c.checked) marks += (marks.empty() ? "" : " ") + c.text;
    return marks;
  }
};

TEST_F(ConfigDialogTest, EighteenControlsInTabOrder) {
  std::string layout, title;
  platform().dialogResponder = [&](HeadlessPlatform& p, int dialog) {
    const HeadlessDialog& d = *p.FindDialog(dialog);
    title = std::to_string(d.number) + " " + d.title + " " + std::to_string(d.x) + "," + std::to_string(d.y) + " " +
            std::to_string(d.width) + "x" + std::to_string(d.height) + " main " +
            (p.mainWindowEnabled ? "enabled" : "disabled") + " showing " + std::to_string(game.dialogShowing);
    for (const HeadlessControl& c : d.controls)
      layout += std::to_string(c.id) + ":" + std::to_string(int(c.kind)) + ":" + c.text + ":" + std::to_string(c.x) +
                "," + std::to_string(c.y) + "," + std::to_string(c.width) + "," + std::to_string(c.height) + ";";
  };
  game.soundVolume = 100;  // the volume field's text
  RunConfigDialog();
  EXPECT_EQ(title, "9 Configuration 70,75 247x300 main disabled showing 1");
  // The first radio button of a group has a kind of its own, which is how the three groups are
  // told apart: they start at 101, 105 and 109.
  const int box = ControlGroupBox, first = ControlRadioGroupStart, radio = ControlRadioButton, check = ControlCheckBox,
            button = ControlDefaultPushButton, percent = ControlPercent;
  std::stringstream expected;
  // The numbers skip 113 and 114. All three push buttons have the default kind, so the kind does
  // not say which one Enter presses; the focus does.
  expected << "100:" << box << ":Starting Cash Amount:5,10,230,50;101:" << first << ":$100:10,30,64,24;102:" << radio
           << ":$500:80,30,64,24;103:" << radio << ":$1000:150,30,64,24;104:" << box
           << ":Odds:5,65,230,50;105:" << first << ":Single:15,85,64,24;106:" << radio
           << ":Double:85,85,70,25;107:" << radio << ":Triple:160,85,64,24;108:" << box
           << ":Minimum Bet:5,120,230,50;109:" << first << ":$1:15,140,45,25;110:" << radio
           << ":$2:65,140,40,25;111:" << radio << ":$5:110,140,45,25;112:" << radio
           << ":$10:160,140,50,25;115:" << check << ":Enable Sound:40,185,130,20;116:" << percent
           << ":100:172,183,63,24;117:" << button << ":Use:5,215,75,32;118:" << button
           << ":Save:85,215,75,32;119:" << button << ":Cancel:165,215,75,32;120:" << int(ControlStatic)
           << ":Each way out starts a new game.:5,252,235,20;";
  EXPECT_EQ(layout, expected.str());
}

TEST_F(ConfigDialogTest, OpensWithTheMarksOfTheSettings) {
  // A row gives cash, minimum, odds, sound, which is not the order Settings() prints. The row 250,
  // 3, 7, 1 is $250, a $3 minimum and odds of 7, none of them on offer, so each group shows its
  // last choice: $1000, $10 and Triple.
  const struct {
    const char* rule;
    int32_t cash, minimum;
    uint8_t odds, sound;
    const char* marks;
  } cases[] = {
      {"the first choices", 100, 1, 1, 1, "$100 Single $1 Enable Sound"},
      {"the middle choices", 500, 2, 2, 0, "$500 Double $2"},
      {"the last choices", 1000, 10, 3, 1, "$1000 Triple $10 Enable Sound"},
      {"$5", 1000, 5, 3, 1, "$1000 Triple $5 Enable Sound"},
      {"values the dialog does not offer show as the last choice", 250, 3, 7, 1, "$1000 Triple $10 Enable Sound"},
      {"sound is marked only for exactly 1", 0, 0, 0, 2, "$1000 Triple $10"},
  };
  for (const auto& c : cases) {
    game.startingCash = c.cash;
    game.minimumBet = c.minimum;
    game.oddsMultiple = c.odds;
    game.soundOn = c.sound;
    std::string marks;
    platform().dialogResponder = [&](HeadlessPlatform& p, int) {
      marks = Marks(p);
      p.PushControl(kConfigDialog, kConfigCancel);
    };
    RunConfigDialog();
    EXPECT_EQ(marks, c.marks) << c.rule;
  }
}

TEST_F(ConfigDialogTest, TheFocusedButtonDecidesAndEveryWayOutStartsANewGame) {
  using Answer = std::function<void(HeadlessPlatform&)>;
  // Moves every choice away from what the dialog opens with in this test: $1000, Triple, $10,
  // sound on, volume 80. Where the marks are applied the settings read 500/1/2/0/0/40; where they
  // are dropped, 250/7/3/0/1/80 stays.
  const auto newMarks = [](HeadlessPlatform& p) {
    p.SetCheck(kConfigDialog, kConfigCash500, true);     // $500
    p.SetCheck(kConfigDialog, kConfigOddsSingle, true);  // Single
    p.SetCheck(kConfigDialog, kConfigMinimum2, true);    // $2
    p.SetCheck(kConfigDialog, kConfigSound, false);
    p.SetControlText(kConfigDialog, kConfigVolume, "40");
  };
  // The whole file is compared, so Working is written too, although the dialog has no control for
  // it.
  const std::string saved = "[Zandek!]\nCash=500\nOdds=1\nMinimum=2\nWorking=0\nSound=0\nVolume=40\n";
  const struct {
    const char* rule;
    Answer answer;
    const char* settings;
    std::string file;
  } cases[] = {
      {"Use with the marks as shown replaces odd values by the last choices",
       [](HeadlessPlatform& p) { p.PushControl(kConfigDialog, kConfigUse); }, "1000/3/10/0/1/80", "none"},
      {"Use applies the marks and writes nothing",
       [&](HeadlessPlatform& p) {
         newMarks(p);
         p.PushControl(kConfigDialog, kConfigUse);
       },
       "500/1/2/0/0/40", "none"},
      {"Save applies the marks and writes them",
       [&](HeadlessPlatform& p) {
         newMarks(p);
         p.PushControl(kConfigDialog, kConfigSave);
       },
       "500/1/2/0/0/40", saved},
      {"Cancel leaves the settings",
       [&](HeadlessPlatform& p) {
         newMarks(p);
         p.PushControl(kConfigDialog, kConfigCancel);
       },
       "250/7/3/0/1/80", "none"},
      {"Enter with the focus on Save saves",
       [&](HeadlessPlatform& p) {
         newMarks(p);
         // Must give the same settings and file as pushing Save itself.
         p.FocusControl(kConfigDialog, kConfigSave);
         p.PushEnter(kConfigDialog);
       },
       "500/1/2/0/0/40", saved},
      {"Enter with the focus on a radio button acts as Use",
       [&](HeadlessPlatform& p) {
         newMarks(p);
         // The result rules out the other two buttons: the new settings mean it was not Cancel,
         // and the missing file means it was not Save.
         p.FocusControl(kConfigDialog, kConfigOddsSingle);
         p.PushEnter(kConfigDialog);
       },
       "500/1/2/0/0/40", "none"},
      {"Enter with the focus on Cancel cancels",
       [&](HeadlessPlatform& p) {
         newMarks(p);
         p.FocusControl(kConfigDialog, kConfigCancel);
         p.PushEnter(kConfigDialog);
       },
       "250/7/3/0/1/80", "none"},
      {"Escape cancels, wherever the focus is",
       [&](HeadlessPlatform& p) {
         newMarks(p);
         // With the focus on Save, an Escape treated like Enter would write the file, and the row
         // would fail.
         p.FocusControl(kConfigDialog, kConfigSave);
         p.PushEscape(kConfigDialog);
       },
       "250/7/3/0/1/80", "none"},
      {"a group with no button marked leaves its field",
       [](HeadlessPlatform& p) {
         // The dialog opens on $1000 and $10 for the odd values 250 and 3. With those marks gone
         // cash and minimum keep their values, while the odds of 7 still become 3 through the
         // Triple mark.
         p.SetCheck(kConfigDialog, kConfigCash1000, false);
         p.SetCheck(kConfigDialog, kConfigMinimum10, false);
         p.PushControl(kConfigDialog, kConfigUse);
       },
       "250/3/3/0/1/80", "none"},
      {"a volume of 0 is kept",
       [](HeadlessPlatform& p) {
         // Zero is the lowest valid volume and must not be taken for a missing one.
         p.SetControlText(kConfigDialog, kConfigVolume, "0");
         p.PushControl(kConfigDialog, kConfigUse);
       },
       "1000/3/10/0/1/0", "none"},
      {"a volume that is not 0 to 100 leaves the volume",
       [](HeadlessPlatform& p) {
         // One past the top of the range. Only the volume is refused; the other marks are still
         // applied.
         p.SetControlText(kConfigDialog, kConfigVolume, "101");
         p.PushControl(kConfigDialog, kConfigUse);
       },
       "1000/3/10/0/1/80", "none"},
  };
  for (const auto& c : cases) {
    // Without this, a file written by an earlier Save row would still be there for the rows that
    // expect "none".
    std::filesystem::remove_all(settingsFolder);
    game.startingCash = 250;
    game.oddsMultiple = 7;
    game.minimumBet = 3;
    game.soundOn = 1;
    game.soundVolume = 80;
    // From here on a game in progress is set up, with money, a bet, a point and a roll count, so
    // that the checks below can see it wiped, even after Cancel.
    game.cash = 870;
    game.rackAmount = 25;
    game.fieldBet = 35;
    game.point = 6;
    game.rollCounts[3] = 4;
    platform().dialogResponder = [&](HeadlessPlatform& p, int) { c.answer(p); };
    RunConfigDialog();
    EXPECT_EQ(Settings(), c.settings) << c.rule;
    EXPECT_EQ(File(), c.file) << c.rule;
    // the new game
    EXPECT_EQ(game.cash, game.startingCash) << c.rule;
    EXPECT_EQ(game.rackAmount, 0) << c.rule;
    // The $35 Field bet is gone, and cash was checked against the starting cash alone, so the bet
    // is not paid back on top.
    EXPECT_EQ(Slots(), "") << c.rule;
    EXPECT_EQ(game.point, 0) << c.rule;
    EXPECT_EQ(game.rollCounts[3], 0) << c.rule;
    // closed
    EXPECT_EQ(platform().FindDialog(kConfigDialog), nullptr) << c.rule;
    EXPECT_TRUE(platform().mainWindowEnabled) << c.rule;
    EXPECT_EQ(game.dialogShowing, 0) << c.rule;
    // Unlike the about box, which leaves this at 1.
    EXPECT_EQ(game.skipRepaint, 0) << c.rule;
  }
}

TEST_F(ConfigDialogTest, OnlyItsOwnThreeButtonsAndItsOwnEnterEndIt) {
  int polls = 0;
  platform().dialogResponder = [&](HeadlessPlatform& p, int) {
    if (++polls == 1) {
      p.PushControl(kConfigDialog, kConfigCash100);  // a radio button
      // The number of this dialog's Cancel, but sent from the bet dialog, so it must not count.
      p.PushControl(kBetDialog, kConfigCancel);
      p.PushEnter(kWinnerDialog);
      p.PushEscape(kBetDialog);
      p.PushMenu(kMenuNew);
    } else {
      p.PushControl(kConfigDialog, kConfigCancel);
    }
  };
  game.startingCash = 500;
  RunConfigDialog();
  // None of the five events of the first poll ended the dialog.
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(game.startingCash, 500);  // ended by Cancel
}

TEST_F(ConfigDialogTest, OddsSevenFromTheFileBecomeTripleWithUse) {
  std::filesystem::create_directories(settingsFolder);
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // ReadSettings opens the file.
  std::ofstream(settingsFolder / "Zandek!.ini") << "[Zandek!]\nOdds=7\n";
  ReadSettings();
  // Reading keeps the 7 as it stands; it turns into 3 only when Use applies the Triple mark.
  EXPECT_EQ(game.oddsMultiple, 7);
  platform().dialogResponder = nullptr;  // the default button: Use
  RunConfigDialog();
  EXPECT_EQ(game.oddsMultiple, 3);
  EXPECT_EQ(game.startingCash, 100);  // a missing "Cash" reads 100, which the dialog offers
}

}  // namespace
