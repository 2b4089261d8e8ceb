// The menu bar built from its constant definition list, the Odds items and the two check marks.
#include <cstring>

#include "model/game_state.h"
#include "shell/shell.h"

const char* const menuDefinition[] = {
    "&Game",
    "&New",
    "&Configure",
    "R&etrieve Config",
    "&Save Config",
    "-",
    "&Results",
    "-",
    "&Exit",
    "",
    "&Action",
    "R&oll   R Btn",
    "All Bets &Off",
    "All Bets &Down",
    "&Bets Work on Come",
    "",
    "&Point Bets",
    "&Pass Line",
    "&Don't Pass",
    "&Come",
    "&Four",
    "F&ive",
    "&Six",
    "&Eight",
    "&Nine",
    "&Ten",
    "&Big Six",
    "Big Eig&ht",
    "",
    "&Hardways",
    "&Four",
    "&Six",
    "&Eight",
    "&Ten",
    "",
    "&One Roll Bets",
    "&Field",
    "&Horn",
    "T&wo",
    "&Three",
    "&Seven",
    "&Eleven",
    "Twel&ve",
    "&Any Craps",
    "&C and E",
    "",
    "O&dds",
    "&Passline Odds",
    "Come &Four Odds",
    "Come F&ive Odds",
    "Come &Six Odds",
    "Come &Eight Odds",
    "Come &Nine Odds",
    "Come &Ten Odds",
    "Don't &4 Odds",
    "Don't &5 Odds",
    "Don't &6 Odds",
    "Don't &8 Odds",
    "Don't &9 Odds",
    "Don't &10 Odds",
    "",
    "&Help",
    "&Help",
    "About &Zandek",
    "*/",
};

void BuildMenuBar() {
  game.menuText.clear();
  for (const char* entry : menuDefinition) {
    game.menuText.emplace_back(entry);
    if (std::strstr(entry, "*/") != nullptr) break;
  }
  game.menuText.back() = "";
  CurrentPlatform().BuildMenu(game.menuText);
  for (int item = 47; item <= 59; ++item) EnableMenuItem(item, false);
  SetWorkingMark();
  // The keyboard's ways to roll and to open the help, shown in the menus.
  CurrentPlatform().SetMenuShortcuts(11, "Ctrl+R|Space");
  CurrentPlatform().SetMenuShortcuts(62, "F1");
}

void RefreshOddsMenuItem(int32_t flatBet, int item) {
  EnableMenuItem(item, flatBet >= 1 && game.point > 0);
}

void SetWorkingMark() {
  ModifyMenu(14, game.menuText.size() > 14 ? game.menuText[14] : "&Bets Work on Come", game.betsWorkOnComeOut == 1);
}
