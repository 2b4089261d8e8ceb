// The settings a table opens with, as the settings file gives them, and the rules it plays by.
#pragma once

#include <cstdint>
#include <memory>

#include "model/table_rules.h"

// The five settings and the volume of a table opened without reading the settings file (the simulator's,
// Statistics', a test's), and the rules it plays by; the edge engine's situations start from them too.
struct TableSettings {
  int32_t startingCash = 1000;
  int32_t minimumBet = 1;
  uint8_t oddsMultiple = 2;
  uint8_t betsWorkOnComeOut = 0;
  uint8_t soundOn = 0;
  uint8_t soundVolume = 100;
  std::shared_ptr<const TableRules> rules = ClassicRules();
};
