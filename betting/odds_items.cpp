// The Odds menu items: each one can be chosen while its flat bet stands behind a point.
#include <array>
#include <bit>
#include <utility>

#include "betting/betting.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/point_numbers.h"

namespace {

// The thirteen items in their refresh order, Pass Line, Come 4 to 10, Don't 4 to 10, with their flat bets.
constexpr int kItems = 1 + 2 * kPointNumbers;
constexpr int kFirstCome = 1, kFirstDont = 1 + kPointNumbers;

constexpr std::array<int, kItems> kOddsItems = [] {
  std::array<int, kItems> items{};
  items[0] = kMenuPassLineOdds;
  for (int i = 0; i < kPointNumbers; ++i) {
    items[size_t(kFirstCome + i)] = pointNumbers[i].comeOddsItem;
    items[size_t(kFirstDont + i)] = pointNumbers[i].dontOddsItem;
  }
  return items;
}();

constexpr std::array<int32_t GameState::*, kItems> kFlatBets = [] {
  std::array<int32_t GameState::*, kItems> flats{};
  flats[0] = &GameState::passLineBet;
  for (int i = 0; i < kPointNumbers; ++i) {
    flats[size_t(kFirstCome + i)] = pointNumbers[i].come;
    flats[size_t(kFirstDont + i)] = pointNumbers[i].dontCome;
  }
  return flats;
}();

// The items follow one another, so a group's states are one range of the platform's.
static_assert([] {
  for (int k = 1; k < kItems; ++k)
    if (kOddsItems[size_t(k)] != kOddsItems[0] + k) return false;
  return true;
}());

// RefreshOddsMenuItem on `count` items from `first` in turn. Every state is worked out first (setting an
// item changes no bet); most rolls change none of them, and then nothing more is done; otherwise only the
// items not already as asked are set, in the same order.
template <int first, int count>
void RefreshGroup() {
  uint32_t enabled = 0;
  if (game.point > 0) [&enabled]<size_t... k>(std::index_sequence<k...>) {
      ((enabled |= uint32_t(OddsItemEnabled(game.*kFlatBets[first + k])) << k), ...);
    }
  (std::make_index_sequence<count>{});
  constexpr const int* items = kOddsItems.data() + first;
  uint32_t differs = CurrentPlatform().MenuRangeDiffers(items[0], enabled, count) & ((uint64_t(1) << count) - 1);
  while (differs != 0) {
    const int k = std::countr_zero(differs);
    differs &= differs - 1;
    EnableMenuItem(items[k], (enabled >> k) & 1);
  }
}

}  // namespace

void RefreshComeOddsMenuItems() {
  RefreshGroup<kFirstCome, kPointNumbers>();
}

void RefreshDontOddsMenuItems() {
  RefreshGroup<kFirstDont, kPointNumbers>();
}

void RefreshOddsMenuItems() {
  RefreshGroup<0, kItems>();
}
