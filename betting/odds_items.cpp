// The Odds menu items: each one can be chosen while its flat bet stands behind a point.
#include "betting/betting.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"

namespace {

// RefreshOddsMenuItem on each of `count` items in turn. Every state is worked out first (setting an
// item changes no bet); most rolls change none of them, and then nothing more is done.
void RefreshGroup(const int* items, const int32_t* flats, int count) {
  bool enabled[1 + 2 * kPointNumbers];
  const bool pointOn = game.point > 0;
  for (int k = 0; k < count; ++k) enabled[k] = flats[k] >= 1 && pointOn;
  if (CurrentPlatform().MenuItemsAlready(items, enabled, count)) return;
  for (int k = 0; k < count; ++k) EnableMenuItem(items[k], enabled[k]);
}

}  // namespace

void RefreshComeOddsMenuItems() {
  int items[kPointNumbers];
  int32_t flats[kPointNumbers];
  for (int i = 0; i < kPointNumbers; ++i) {
    items[i] = pointNumbers[i].comeOddsItem;
    flats[i] = game.*pointNumbers[i].come;
  }
  RefreshGroup(items, flats, kPointNumbers);
}

void RefreshDontOddsMenuItems() {
  int items[kPointNumbers];
  int32_t flats[kPointNumbers];
  for (int i = 0; i < kPointNumbers; ++i) {
    items[i] = pointNumbers[i].dontOddsItem;
    flats[i] = game.*pointNumbers[i].dontCome;
  }
  RefreshGroup(items, flats, kPointNumbers);
}

void RefreshOddsMenuItems() {
  constexpr int kItems = 1 + 2 * kPointNumbers;
  int items[kItems];
  int32_t flats[kItems];
  items[0] = kMenuPassLineOdds;
  flats[0] = game.passLineBet;
  for (int i = 0; i < kPointNumbers; ++i) {
    items[1 + i] = pointNumbers[i].comeOddsItem;
    flats[1 + i] = game.*pointNumbers[i].come;
    items[1 + kPointNumbers + i] = pointNumbers[i].dontOddsItem;
    flats[1 + kPointNumbers + i] = game.*pointNumbers[i].dontCome;
  }
  RefreshGroup(items, flats, kItems);
}
