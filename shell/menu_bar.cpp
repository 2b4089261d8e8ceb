// The menu bar built from its constant definition list, the Odds items and the two check marks.
#include <cstring>
#include <iterator>

#include "betting/betting.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "shell/shell.h"

namespace {

constexpr int kAdditions = int(std::size(menuAdditions));
static_assert(kAdditions <= int(std::tuple_size_v<decltype(Table::addedCommands)>), "room for every added item");

int AdditionIndex(int item) {
  for (int i = 0; i < kAdditions; ++i)
    if (menuAdditions[i].id == item) return i;
  return -1;
}

}  // namespace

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
  std::vector<AddedMenuItem> added;
  for (int i = 0; i < kAdditions; ++i)
    if (CurrentTable().addedCommands[size_t(i)] != nullptr)
      added.push_back({menuAdditions[i].id, menuAdditions[i].menu, menuAdditions[i].after, menuAdditions[i].text});
  BuildMenu(game.menuText, added);
  for (int item = kMenuFirstOdds; item <= kMenuLastOdds; ++item) EnableMenuItem(item, false);
  SetWorkingMark();
  // The keyboard's ways to roll and to open the help, shown in the menus.
  CurrentPlatform().SetMenuShortcuts(11, "Ctrl+R|Space");
  CurrentPlatform().SetMenuShortcuts(62, "F1");
  if (CurrentTable().betHistory.kept) {
    CurrentPlatform().SetMenuShortcuts(kMenuUndo, "Ctrl+Z");
    CurrentPlatform().SetMenuShortcuts(kMenuRedo, "Ctrl+Shift+Z|Ctrl+Y");
    CurrentPlatform().SetMenuShortcuts(kMenuBetAgain, "Ctrl+B");
    RefreshBetHistoryItems();  // nothing to undo, redo or bet again yet
  }
}

void InstallMenuCommand(int item, MenuCommand command) {
  const int i = AdditionIndex(item);
  if (i >= 0) CurrentTable().addedCommands[size_t(i)] = command;
}

MenuCommand InstalledMenuCommand(int item) {
  const int i = AdditionIndex(item);
  return i >= 0 ? CurrentTable().addedCommands[size_t(i)] : nullptr;
}

void SetWorkingMark() {
  ModifyMenu(kMenuBetsWorkOnCome,
             game.menuText.size() > kMenuBetsWorkOnCome ? game.menuText[kMenuBetsWorkOnCome] : "&Bets Work on Come",
             game.betsWorkOnComeOut == 1);
}
