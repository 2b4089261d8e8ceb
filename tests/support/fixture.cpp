// The shared test fixture: a clean record and a headless platform per test.
#include "tests/support/fixture.h"

#include <unistd.h>

#include <atomic>

#include "display/display.h"
#include "shell/shell.h"

namespace {
std::atomic<int> counter{0};
}

void GameTest::SetUp() {
  game = GameState{};
  settingsFolder = std::filesystem::temp_directory_path() /
                   ("zandek-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(settingsFolder);
  platform_ = std::make_unique<HeadlessPlatform>(settingsFolder.string());
  SetCurrentPlatform(platform_.get());
  Event = EventRecord{};
  // The game's own start-up before its main loop, with the default settings and sound off.
  const TableSettings settings;
  OpenTable(&settings);
}

void GameTest::TearDown() {
  SetCurrentPlatform(nullptr);
  platform_.reset();
  std::error_code ec;
  std::filesystem::remove_all(settingsFolder, ec);
}

std::string GameTest::Slots() {
  std::string out;
  for (const BetSlot& s : betSlots) {
    if (game.*s.slot == 0) continue;
    if (!out.empty()) out += ' ';
    out += std::string(s.name) + "=" + std::to_string(game.*s.slot);
  }
  return out;
}
