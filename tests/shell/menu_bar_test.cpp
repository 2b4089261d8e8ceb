// The menu bar: built from its definition strings, identifiers by index, the Odds items and check marks.
#include <gtest/gtest.h>

#include "betting/betting.h"
#include "model/bet_areas.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

// Builds the menu bar on the headless platform and compares the platform's record of it with texts
// and rules written out by hand. An item's identifier is its index in menuDefinition, so the
// tables here mix named constants and bare numbers for the same items. MenuBar covers the fixed
// bar, its Odds items and its marks; AddedItems covers the entries of menuAdditions, which appear
// only while a command is installed for them. Installing comes first and BuildMenuBar after it. A
// chosen item travels from PushMenu through PollEvent and HandleMenuCommand to the installed
// function, which notes itself in chosen.
class MenuBar : public GameTest {};

// Every named item against the string of the menu bar it names.
TEST_F(MenuBar, NamedItemsAreTheStringsTheyName) {
  // The check goes from identifier to text because a text alone does not name an item: "&Four"
  // belongs to a place bet and to a hardway, and "&Help" is both a title and an item under it.
  const struct {
    int id;
    const char* text;
  } named[] = {
      {kMenuGame, "&Game"},
      {kMenuNew, "&New"},
      {kMenuConfigure, "&Configure"},
      {kMenuRetrieveConfig, "R&etrieve Config"},
      {kMenuSaveConfig, "&Save Config"},
      {kMenuResults, "&Results"},
      {kMenuExit, "&Exit"},
      {kMenuAction, "&Action"},
      {kMenuRoll, "R&oll   R Btn"},
      {kMenuAllBetsOff, "All Bets &Off"},
      {kMenuAllBetsDown, "All Bets &Down"},
      {kMenuBetsWorkOnCome, "&Bets Work on Come"},
      {kMenuPointBets, "&Point Bets"},
      {kMenuPassLine, "&Pass Line"},
      {kMenuDontPass, "&Don't Pass"},
      {kMenuCome, "&Come"},
      {kMenuPlaceFour, "&Four"},
      {kMenuPlaceFive, "F&ive"},
      {kMenuPlaceSix, "&Six"},
      {kMenuPlaceEight, "&Eight"},
      {kMenuPlaceNine, "&Nine"},
      {kMenuPlaceTen, "&Ten"},
      {kMenuBigSix, "&Big Six"},
      {kMenuBigEight, "Big Eig&ht"},
      {kMenuHardways, "&Hardways"},
      {kMenuHardFour, "&Four"},
      {kMenuHardSix, "&Six"},
      {kMenuHardEight, "&Eight"},
      {kMenuHardTen, "&Ten"},
      {kMenuOneRollBets, "&One Roll Bets"},
      {kMenuField, "&Field"},
      {kMenuHorn, "&Horn"},
      {kMenuTwo, "T&wo"},
      {kMenuThree, "&Three"},
      {kMenuSeven, "&Seven"},
      {kMenuEleven, "&Eleven"},
      {kMenuTwelve, "Twel&ve"},
      {kMenuAnyCraps, "&Any Craps"},
      {kMenuCAndE, "&C and E"},
      {kMenuOdds, "O&dds"},
      {kMenuPassLineOdds, "&Passline Odds"},
      {kMenuComeFourOdds, "Come &Four Odds"},
      {kMenuComeFiveOdds, "Come F&ive Odds"},
      {kMenuComeSixOdds, "Come &Six Odds"},
      {kMenuComeEightOdds, "Come &Eight Odds"},
      {kMenuComeNineOdds, "Come &Nine Odds"},
      {kMenuComeTenOdds, "Come &Ten Odds"},
      {kMenuDontFourOdds, "Don't &4 Odds"},
      {kMenuDontFiveOdds, "Don't &5 Odds"},
      {kMenuDontSixOdds, "Don't &6 Odds"},
      {kMenuDontEightOdds, "Don't &8 Odds"},
      {kMenuDontNineOdds, "Don't &9 Odds"},
      {kMenuDontTenOdds, "Don't &10 Odds"},
      {kMenuHelpMenu, "&Help"},
      {kMenuHelp, "&Help"},
      {kMenuAbout, "About &Zandek"},
      {kMenuEnd, "*/"},
  };
  for (const auto& n : named) EXPECT_STREQ(menuDefinition[n.id], n.text) << n.id;
  // The Odds items form one unbroken range, 47 to 59, which the grey test below walks by number;
  // an item put inside or before it shifts these bounds.
  EXPECT_EQ(kMenuFirstOdds, kMenuPassLineOdds);
  EXPECT_EQ(kMenuLastOdds, kMenuDontTenOdds);
}

// Each point number's row names the slots, areas and items of that number and of no other.
TEST_F(MenuBar, PointNumberRowsNameTheirOwnNumber) {
  // Written by hand in row order, so that position i checks three things at once: the table's
  // order, the row's number and the index PointIndex gives back, for example 8 at row 3.
  const char* const digits[] = {"4", "5", "6", "8", "9", "10"};
  for (int i = 0; i < kPointNumbers; ++i) {
    const PointNumber& row = pointNumbers[i];
    const std::string word = row.name, digit = digits[i];
    EXPECT_EQ(PointIndex(row.number), i);
    EXPECT_EQ(std::to_string(row.number), digit);
    EXPECT_EQ(AreaName(row.placeArea), word);
    EXPECT_EQ(AreaName(row.comeArea), "Come " + word);
    EXPECT_EQ(AreaName(row.comeOddsArea), "Come " + digit + " Odds");
    EXPECT_EQ(AreaName(row.dontComeArea), "Don't " + digit);
    EXPECT_EQ(AreaName(row.layOddsArea), "Don't " + digit + " Odds");
    std::string place = menuDefinition[row.placeItem], comeOdds = menuDefinition[row.comeOddsItem];
    // The ampersand marks the shortcut letter and moves from text to text ("F&ive", "Come F&ive
    // Odds"), so it is removed before comparing with the plain word.
    std::erase(place, '&');
    std::erase(comeOdds, '&');
    EXPECT_EQ(place, word);
    EXPECT_EQ(comeOdds, "Come " + word + " Odds");
    // Here the ampersand stays, since it stands before the digits in all six texts, as in "Don't
    // &10 Odds".
    EXPECT_EQ(std::string(menuDefinition[row.dontOddsItem]), "Don't &" + digit + " Odds");
    // The slots by the record's own names, so that no two rows share one.
    const struct {
      // A pointer to a member names the field itself and not its value, so two rows can be told
      // apart even when all bets are zero.
      int32_t GameState::*slot;
      std::string name;
    } slots[] = {{row.place, "placeBet" + digit},
                 {row.come, "comeBet" + digit},
                 {row.comeOdds, "comeOdds" + digit},
                 {row.dontCome, "dontComeBet" + digit},
                 {row.layOdds, "dontComeOdds" + digit}};
    for (const auto& s : slots) {
      const BetSlot* found = nullptr;
      // Finds the entry of betSlots for the same field; its name, such as "comeOdds6", then shows
      // whether the row points at its own number's slot.
      for (const BetSlot& b : betSlots)
        if (b.slot == s.slot) found = &b;
      // An assertion that ends the test, because the next line reads through the pointer.
      ASSERT_NE(found, nullptr) << s.name;
      EXPECT_EQ(found->name, s.name);
    }
  }
  // Every other total, and what no dice can total, is no point number.
  for (const int32_t total : {-1, 0, 1, 2, 3, 7, 11, 12, 13, 100}) EXPECT_EQ(PointIndex(total), -1) << total;
}

// The commands of the added items, installed as a module above the shell installs them.
std::vector<int> chosen;
// Each of these six functions notes its own item, so chosen shows which commands ran, in what
// order and how often.
void History() {
  chosen.push_back(kMenuHistory);
}
void SaveSessionAs() {
  chosen.push_back(kMenuSaveSessionAs);
}
void PlaySession() {
  chosen.push_back(kMenuPlaySession);
}
void BetOdds() {
  chosen.push_back(kMenuBetOdds);
}
void Statistics() {
  chosen.push_back(kMenuStatistics);
}
void RecentSessions() {
  chosen.push_back(kMenuRecentSessions);
}

// Fixture for the items that need an installed command. Both the installed commands and chosen
// outlive a single test, so they are reset around each one.
class AddedItems : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    chosen.clear();
    // Without this handler a menu choice taken by PollEvent would not reach the installed
    // commands. Window events play no part in these tests, so their handler stays null.
    platform().SetHandlers(HandleMenuCommand, nullptr);
  }
  // Takes every added command away again, those set by InstallBetHistory included; a command left
  // behind would put its item into the bar that a later test builds.
  void TearDown() override {
    for (const MenuAddition& item : menuAdditions) InstallMenuCommand(item.id, nullptr);
    GameTest::TearDown();
  }
  // Returns the texts under one title in the order they stand in the menu, separators included as
  // "-". The title must be in the bar.
  std::vector<std::string> Items(int title) {
    std::vector<std::string> texts;
    for (int id : platform().menuOrder.at(title)) texts.push_back(platform().menu.at(id).text);
    return texts;
  }
  // Queues the choice and handles it at once, so the effects of the command can be checked as soon
  // as this returns.
  void Choose(int item) {
    platform().PushMenu(item);
    PollEvent();
  }
};

TEST_F(AddedItems, NotInTheBarUntilTheirCommandIsInstalled) {
  BuildMenuBar();
  // About is the highest identifier in the bar, so nothing numbered above it has been added.
  EXPECT_EQ(platform().menu.LastId(), kMenuAbout);
  EXPECT_EQ(Items(kMenuGame), (std::vector<std::string>{"&New", "&Configure", "R&etrieve Config", "&Save Config", "-",
                                                        "&Results", "-", "&Exit"}));
  // Chosen anyway (a stale script), such an item does nothing.
  Choose(kMenuHistory);
  // An item without a command must neither fall through to the bet items, which would leave an
  // area here, nor open a dialog.
  EXPECT_EQ(game.menuBetArea, 0);
  EXPECT_TRUE(platform().dialogTitlesShown.empty());
}

// The commands are installed in a different order from the one the menus must show, so the
// positions can only come from the table. Added items may also stand between fixed ones, as Table
// Rules does after Configure.
TEST_F(AddedItems, StandInTheirMenusInTableOrderAndRunTheirCommands) {
  InstallMenuCommand(kMenuPlaySession, PlaySession);
  InstallMenuCommand(kMenuBetOdds, BetOdds);
  InstallMenuCommand(kMenuHistory, History);
  InstallMenuCommand(kMenuSaveSessionAs, SaveSessionAs);
  InstallMenuCommand(kMenuStatistics, Statistics);
  InstallMenuCommand(kMenuRecentSessions, RecentSessions);
  // This and the next two items are never chosen here, so any command serves to bring them into
  // the bar.
  InstallMenuCommand(kMenuAutoplay, Statistics);
  InstallMenuCommand(kMenuTableRules, Statistics);
  InstallMenuCommand(kMenuStrategyLab, Statistics);
  InstallBetHistory();                    // Undo, Redo and Bet Again: greyed while there is nothing for them
  InstallMenuCommand(kMenuEnd, History);  // not an added item: ignored
  EXPECT_EQ(InstalledMenuCommand(kMenuEnd), nullptr);
  BuildMenuBar();
  EXPECT_EQ(
      Items(kMenuGame),
      (std::vector<std::string>{"&New", "&Configure", "Ta&ble Rules...", "R&etrieve Config", "&Save Config", "-",
                                "&Results", "&History...", "Save Session &As...", "&Play Session...", "S&tatistics...",
                                "Recent Sess&ions", "A&utoplay...", "Strategy &Lab...", "-", "&Exit"}));
  EXPECT_EQ(Items(kMenuAction), (std::vector<std::string>{"R&oll   R Btn", "All Bets &Off", "All Bets &Down",
                                                          "&Bets Work on Come", "&Undo", "&Redo", "Bet &Again"}));
  EXPECT_EQ(Items(kMenuHelpMenu), (std::vector<std::string>{"&Help", "Bet &Odds...", "About &Zandek"}));
  // Looks up every entry of menuAdditions in the bar, so an entry added to that table needs a
  // command installed above as well.
  for (const MenuAddition& item : menuAdditions) {
    EXPECT_EQ(platform().menu.at(item.id).menu, item.menu) << item.id;
    const bool greyed = item.id == kMenuUndo || item.id == kMenuRedo || item.id == kMenuBetAgain;
    EXPECT_EQ(platform().menu.at(item.id).enabled, !greyed) << item.id;
  }
  // One item can carry several shortcuts, parted by a vertical bar.
  EXPECT_EQ(platform().menu.at(kMenuRedo).shortcuts, "Ctrl+Shift+Z|Ctrl+Y");
  // Chosen in neither bar order nor install order; the list in chosen must follow this sequence
  // exactly.
  for (int item :
       {kMenuBetOdds, kMenuHistory, kMenuPlaySession, kMenuSaveSessionAs, kMenuStatistics, kMenuRecentSessions})
    Choose(item);
  EXPECT_EQ(chosen, (std::vector<int>{kMenuBetOdds, kMenuHistory, kMenuPlaySession, kMenuSaveSessionAs, kMenuStatistics,
                                      kMenuRecentSessions}));
  EXPECT_EQ(game.menuBetArea, 0);

  // A command taken away is gone from the next bar.
  InstallMenuCommand(kMenuHistory, nullptr);
  BuildMenuBar();
  EXPECT_EQ(platform().menu.count(kMenuHistory), 0u);
  // Position 7 held History before; with it gone, Save Session As moves up from 8 to directly
  // behind Results.
  EXPECT_EQ(Items(kMenuGame)[7], "Save Session &As...");
  Choose(kMenuHistory);
  // Still the six choices made above: the removed item ran nothing, although its identifier was
  // sent once more.
  EXPECT_EQ(chosen.size(), 6u);
}

// Pins the layout by bare number. Seven titles stand at 0, 10, 16, 29, 35, 46 and 61, with their
// items at the numbers that follow them.
TEST_F(MenuBar, SevenPopupsWithTheirItemsByIndex) {
  BuildMenuBar();
  const auto& menu = platform().menu;
  std::vector<std::string> titles;
  // The identifiers have gaps, so each one is tested for presence before it is read.
  for (int id = 0; id <= menu.LastId(); ++id)
    if (menu.count(id) != 0 && menu.at(id).popupTitle) titles.push_back(std::to_string(id) + ":" + menu.at(id).text);
  const std::vector<std::string> expectedTitles = {"0:&Game",           "10:&Action", "16:&Point Bets", "29:&Hardways",
                                                   "35:&One Roll Bets", "46:O&dds",   "61:&Help"};
  EXPECT_EQ(titles, expectedTitles);
  const struct {
    int id;
    const char* text;
  } items[] = {{1, "&New"},         {4, "&Save Config"},    {5, "-"},
               {8, "&Exit"},        {11, "R&oll   R Btn"},  {14, "&Bets Work on Come"},
               {18, "&Don't Pass"}, {27, "Big Eig&ht"},     {33, "&Ten"},
               {42, "Twel&ve"},     {47, "&Passline Odds"}, {59, "Don't &10 Odds"},
               {62, "&Help"},       {63, "About &Zandek"}};
  for (const auto& i : items) {
    ASSERT_TRUE(menu.count(i.id)) << i.id;
    EXPECT_EQ(menu.at(i.id).text, i.text);
  }
  EXPECT_TRUE(menu.at(5).separator);
  // These indices are used up in the definition but give no item. Each of the first six lies
  // directly before the next title, as 9 before 10 and 60 before 61; 64 is the last index.
  for (int closer : {9, 15, 28, 34, 45, 60, 64}) EXPECT_EQ(menu.count(closer), 0u) << closer;
  // Indices 0 to 64 make 65 texts: the entries without an item keep their place, which is what
  // keeps identifier and index equal.
  EXPECT_EQ(game.menuText.size(), 65u);
  EXPECT_EQ(game.menuText.back(), "");  // the end marker became the empty string
}

TEST_F(MenuBar, OddsItemsStartGreyAndFollowTheirBetAndThePoint) {
  BuildMenuBar();
  for (int id = 47; id <= 59; ++id) EXPECT_FALSE(platform().menu.at(id).enabled) << id;
  // Item 41 lies under One Roll Bets, outside the Odds range, and shows that the greying does not
  // spread to other menus.
  EXPECT_TRUE(platform().menu.at(46 - 5).enabled);
  // Odds need a flat bet above zero and a point. The enabled case comes first, so the case after
  // it also proves that an item already enabled turns grey again.
  const struct {
    const char* rule;
    int32_t flat;
    int point;
    bool enabled;
  } cases[] = {{"bet and point", 1, 6, true},
               {"no point", 10, 0, false},
               {"no bet", 0, 6, false},
               {"negative bet", -5, 6, false}};
  for (const auto& c : cases) {
    game.point = int8_t(c.point);
    // Item 47 is the one read back below as kMenuPassLineOdds. The bet is passed in as an
    // argument, while the point comes from the game record.
    RefreshOddsMenuItem(c.flat, 47);
    EXPECT_EQ(platform().menu.at(kMenuPassLineOdds).enabled, c.enabled) << c.rule;
  }
}

TEST_F(MenuBar, WorkingMarkShowsTheSwitch) {
  // Set before the bar is built, because the first mark is taken from the record during the build.
  game.betsWorkOnComeOut = 1;
  BuildMenuBar();
  EXPECT_TRUE(platform().menu.at(kMenuBetsWorkOnCome).checked);
  EXPECT_FALSE(platform().menu.at(kMenuAllBetsOff).checked);
  game.betsWorkOnComeOut = 0;
  // Changing the record does not move the mark by itself; this call brings the existing bar up to
  // date without building it again, and leaves the item's text as it was.
  SetWorkingMark();
  EXPECT_FALSE(platform().menu.at(kMenuBetsWorkOnCome).checked);
  EXPECT_EQ(platform().menu.at(kMenuBetsWorkOnCome).text, "&Bets Work on Come");
  // Both switches are marked as switches for a screen reader, checked or not; a command is not.
  EXPECT_TRUE(platform().menu.at(kMenuBetsWorkOnCome).isSwitch);
  EXPECT_TRUE(platform().menu.at(kMenuAllBetsOff).isSwitch);
  EXPECT_FALSE(platform().menu.at(kMenuAllBetsDown).isSwitch);
}

}  // namespace
