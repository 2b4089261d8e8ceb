// Small helpers shared by the betting tests: bets set up before a case, and what the boxes said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "platform/headless/headless.h"

// One bet standing on the table before a case runs.
struct Preset {
  int32_t GameState::*slot;
  int32_t value;
};

inline void ApplyPresets(const std::vector<Preset>& presets) {
  for (const Preset& p : presets) game.*p.slot = p.value;
}

// The captions of every message box shown so far, in order.
inline std::vector<std::string> Captions(const HeadlessPlatform& platform) {
  std::vector<std::string> out;
  for (const HeadlessAlert& a : platform.alerts) out.push_back(a.caption);
  return out;
}

// Whether the window shows the clean table everywhere in the rectangle (corners included).
inline bool RegionIsClean(const HeadlessPlatform& platform, int x1, int y1, int x2, int y2) {
  const HeadlessImage* clean = platform.FindPicture(game.tableDC);
  if (clean == nullptr) return false;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (platform.Window().At(x, y) != clean->At(x, y)) return false;
  return true;
}

// The colour at the centre of a chip picture: what the window shows where that chip lies.
inline Colour ChipCentre(const HeadlessPlatform& platform, Picture chip) {
  const HeadlessImage* image = platform.FindPicture(chip);
  return image == nullptr ? 0 : image->At(11, 11);
}
