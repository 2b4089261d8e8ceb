// Undo, Redo and Bet Again in the Action menu, and the listeners that end the history at each roll.
#include "betting/betting.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "shell/shell.h"

namespace {

// What the history listens as: the owner of its listeners.
constexpr char kHistory = 0;

}  // namespace

void InstallBetHistory() {
  Table& t = CurrentTable();
  t.StopListening(&kHistory);
  t.betHistory = BetHistory{};
  t.betHistory.kept = true;
  InstallMenuCommand(kMenuUndo, UndoBets);
  InstallMenuCommand(kMenuRedo, RedoBets);
  InstallMenuCommand(kMenuBetAgain, BetAgain);
  t.listeners.betDecided.push_back({&kHistory, [](const BetDecision& d) { NoteDecidedBet(d.slot, d.stake); }});
  t.listeners.rollSettled.push_back({&kHistory, NoteRollSettled});
  t.listeners.tableEvent.push_back({&kHistory, [](TableEvent event, int32_t, int32_t) {
                                      if (event == TableEvent::NewGame) ForgetLastRoll();
                                    }});
}

void RemoveBetHistory() {
  Table& t = CurrentTable();
  t.StopListening(&kHistory);
  t.betHistory = BetHistory{};
}
