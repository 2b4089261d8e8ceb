// A fresh game record on a fresh headless platform for every test, with the table pictures loaded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "platform/headless/headless.h"

// Resets `game`, installs a new HeadlessPlatform with its own settings folder, and opens the table as
// start-up does (OpenTable) with the settings of a default game (cash 1000, minimum 1, double odds,
// bets off on the come-out, sound off) and no settings file: dice one and six, puck at 75, the
// pictures loaded, the menu bar built and the table drawn.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HeadlessPlatform& platform() { return *platform_; }
  // The amounts of every nonzero slot as "name=amount" joined by blanks, in record order.
  static std::string Slots();

  std::filesystem::path settingsFolder;
  std::unique_ptr<HeadlessPlatform> platform_;
};
