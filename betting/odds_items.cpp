// The Odds menu items: each one can be chosen while its flat bet stands behind a point.
#include "betting/betting.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"

void RefreshOddsMenuItem(int32_t flatBet, int item) {
  EnableMenuItem(item, flatBet >= 1 && game.point > 0);
}

void RefreshOddsMenuItems() {
  RefreshOddsMenuItem(game.passLineBet, kMenuPassLineOdds);
  for (const PointNumber& n : pointNumbers) RefreshOddsMenuItem(game.*n.come, n.comeOddsItem);
  for (const PointNumber& n : pointNumbers) RefreshOddsMenuItem(game.*n.dontCome, n.dontOddsItem);
}
