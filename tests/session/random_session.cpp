// The session tests' random player and the table state they compare.
#include "tests/session/random_session.h"

#include <nlohmann/json.hpp>
#include <random>

#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "shell/shell.h"

void PlayRandomSession(HeadlessGame& table, uint32_t seed, int events, const std::function<void()>& afterRoll) {
  std::mt19937 random(seed);
  auto below = [&random](int n) { return int(random() % uint32_t(n)); };
  const int rackX[] = {60, 100, 125, 150, 180};
  const int betItems[] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 33, 36,
                          37, 38, 39, 40, 41, 42, 43, 44, 47, 48, 50, 51, 53, 54, 56, 59};
  // Every winner dialog answered on its own.
  table.chooseWinner = [&below](const WinnerShown&) { return WinnerChoice(below(3)); };
  for (int e = 0; e < events; ++e) {
    const int kind = below(100);
    if (kind < 18) {
      table.Click(rackX[below(5)], 420 + below(15));
    } else if (kind < 40) {
      const BetArea& area = betAreaTable[below(kAreaRows)];
      table.Click((area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2);
    } else if (kind < 55) {
      const int item = betItems[below(int(sizeof betItems / sizeof betItems[0]))];
      const std::string amount = std::to_string(below(40));
      table.Menu(item, amount, below(6) == 0);
    } else if (kind < 85) {
      table.Roll(1 + below(6), 1 + below(6));
      if (afterRoll) afterRoll();
    } else if (kind < 90) {
      table.Menu(kMenuUndo + below(3));  // Undo, Redo, Bet Again (greyed ones do nothing)
    } else if (kind < 95) {
      table.Menu(12 + below(3));  // All Bets Off, All Bets Down, Bets Work on Come
    } else if (kind < 97) {
      // As the configuration dialog would, then a new game.
      Command settings;
      settings.kind = Command::Config;
      settings.config.emplace_back("minimum", 1 + below(5));
      settings.config.emplace_back("odds", 1 + below(3));
      settings.config.emplace_back("cash", 200 + below(2000));
      CarryOutConfig(settings, false);
      table.Menu(1);
    } else if (kind < 98) {
      table.Menu(2);  // the configuration dialog, answered with its default button
    } else if (kind < 99) {
      table.Menu(3);  // Retrieve Config: the reading defaults of an empty settings folder
    } else {
      table.Menu(1);
    }
  }
  table.chooseWinner = nullptr;
}
