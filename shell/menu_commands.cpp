// What every item of the menu bar does; the bet items name their table area and open the bet dialog.
#include <string>

#include "betting/betting.h"
#include "display/display.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/resets.h"
#include "model/table_events.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

namespace {

// The bet items and the area each one names: "&Big Six" is area 27 and "Big Eig&ht" area 26, the
// Eleven, Twelve and Three boxes are named by their first rows, the Come odds items name areas 54 to 59
// and the Don't odds items areas 48 to 53. "&Don't Pass" (18) depends on the point.
struct MenuBet {
  int item;
  int32_t area;
};
constexpr MenuBet kMenuBets[] = {
    {17, 1},  {19, 5},  {20, 6},  {21, 7},  {22, 8},  {23, 9},  {24, 10}, {25, 11}, {26, 27},
    {27, 26}, {30, 22}, {31, 23}, {32, 24}, {33, 25}, {36, 2},  {37, 20}, {38, 19}, {39, 17},
    {40, 12}, {41, 13}, {42, 15}, {43, 21}, {44, 28}, {47, 41}, {48, 54}, {49, 55}, {50, 56},
    {51, 57}, {52, 58}, {53, 59}, {54, 48}, {55, 49}, {56, 50}, {57, 51}, {58, 52}, {59, 53},
};

std::string ItemText(int item) {
  if (item >= 0 && size_t(item) < game.menuText.size()) return game.menuText[size_t(item)];
  return menuDefinition[item];
}

// A switch item shows its flag as a check mark; choosing it turns the flag over.
void ToggleSwitch(int item, uint8_t& flag) {
  if (flag == 1) {
    ModifyMenu(item, ItemText(item), false);
    flag = 0;
  } else {
    ModifyMenu(item, ItemText(item), true);
    flag = 1;
  }
}

}  // namespace

void HandleMenuCommand() {
  // The Enter key in a dialog arrives as command 1 of that dialog: it is not "&New".
  if (Event.eventDialog != 0) return;
  TellTableEvent(TableEvent::Menu, Event.eventItem);
  game.menuBetArea = 0;
  switch (Event.eventItem) {
    case 1:
      NewGame();
      break;
    case 2:
      RunConfigDialog();
      break;
    case 3:
      ReadSettings();  // a new starting cash counts from the next new game
      SetWorkingMark();
      break;
    case 4:
      WriteSettings();
      break;
    case 6:
      ShowResults();
      break;
    case 8:
      ShutDown();
    case 11:
      RollDice();
      break;
    case 12:
      ToggleSwitch(12, game.allBetsOff);
      break;
    case 13:
      TakeDownAllBets();
      break;
    case 14:
      ToggleSwitch(14, game.betsWorkOnComeOut);
      break;
    case 18:
      game.menuBetArea = game.point == 0 ? 3 : 4;  // Don't Pass on the come-out, Don't Come during a point
      break;
    case 62:
      WinHelp();
      break;
    case 63:
      ShowAboutBox();
      break;
    default:
      if (Event.eventItem > kMenuEnd) {
        if (MenuCommand command = InstalledMenuCommand(Event.eventItem)) command();
        return;
      }
      for (const MenuBet& bet : kMenuBets)
        if (bet.item == Event.eventItem) game.menuBetArea = bet.area;
      break;
  }
  if (game.menuBetArea >= 1) PlaceMenuBet();
}
