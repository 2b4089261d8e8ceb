// The menu bar built from its constant definition list, the Odds items and the two check marks.
#include <array>
#include <cstring>
#include <iterator>

#include "betting/betting.h"
#include "model/bets.h"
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

namespace {

// The menu definition list.
constexpr std::array<const char*, kMenuEnd + 1> DefinitionList() {
  // One menu a line: its title, its items, and "" at its end; a bet item's text comes from its bet.
  constexpr const char* kBet = nullptr;
  // clang-format off
  std::array<const char*, kMenuEnd + 1> list = {
      "&Game", "&New", "&Configure", "R&etrieve Config", "&Save Config", "-", "&Results", "-", "&Exit", "",
      "&Action", "R&oll   R Btn", "All Bets &Off", "All Bets &Down", "&Bets Work on Come", "",
      "&Point Bets", kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, "",
      "&Hardways", kBet, kBet, kBet, kBet, "",
      "&One Roll Bets", kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, "",
      "O&dds", kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, kBet, "",
      "&Help", "&Help", "About &Zandek", "*/"};
  // clang-format on
  for (const Bet& bet : bets)
    if (bet.menuItem != 0) list[size_t(bet.menuItem)] = bet.menuText;
  return list;
}

}  // namespace

const std::array<const char*, kMenuEnd + 1> menuDefinition = DefinitionList();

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
  // The two switches, told as checked or not to a screen reader whether or not their mark shows.
  CurrentPlatform().SetMenuSwitch(kMenuAllBetsOff);
  CurrentPlatform().SetMenuSwitch(kMenuBetsWorkOnCome);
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
