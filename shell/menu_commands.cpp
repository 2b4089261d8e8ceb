// What every item of the menu bar does; the bet items name their table area and open the bet dialog.
#include <string>

#include "betting/betting.h"
#include "display/display.h"
#include "display/resets.h"
#include "model/bet_areas.h"
#include "model/bets.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

namespace {

// The area a bet item names, 0 for none ("&Don't Pass" depends on the point and is not asked here).
int32_t MenuBetArea(int item) {
  const Bet* bet = BetOfItem(item);
  return bet != nullptr ? bet->area : 0;
}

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
  // A bet or a switch is one step of the bet history: Undo takes it back.
  const int item = Event.eventItem;
  const BetStep step(item == kMenuAllBetsOff || item == kMenuAllBetsDown || item == kMenuBetsWorkOnCome ||
                     (item >= kMenuPassLine && item <= kMenuLastOdds));
  game.menuBetArea = 0;
  switch (Event.eventItem) {
    case kMenuNew:
      NewGame();
      break;
    case kMenuConfigure:
      RunConfigDialog();
      break;
    case kMenuRetrieveConfig:
      ReadSettings();  // a new starting cash counts from the next new game
      SetWorkingMark();
      break;
    case kMenuSaveConfig:
      WriteSettings();
      break;
    case kMenuResults:
      ShowResults();
      break;
    case kMenuExit:
      ShutDown();
    case kMenuRoll:
      RollDice();
      break;
    case kMenuAllBetsOff:
      ToggleSwitch(kMenuAllBetsOff, game.allBetsOff);
      break;
    case kMenuAllBetsDown:
      TakeDownAllBets();
      break;
    case kMenuBetsWorkOnCome:
      ToggleSwitch(kMenuBetsWorkOnCome, game.betsWorkOnComeOut);
      break;
    case kMenuDontPass:
      game.menuBetArea =
          game.point == 0 ? kAreaDontPass : kAreaDontCome;  // Don't Pass on the come-out, Don't Come during a point
      break;
    case kMenuHelp:
      WinHelp();
      break;
    case kMenuAbout:
      ShowAboutBox();
      break;
    default:
      if (Event.eventItem > kMenuEnd) {
        if (MenuCommand command = InstalledMenuCommand(Event.eventItem)) command();
        return;
      }
      game.menuBetArea = MenuBetArea(Event.eventItem);
      break;
  }
  if (game.menuBetArea >= 1) PlaceMenuBet();
}
