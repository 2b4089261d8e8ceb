// From launch to the main loop, and the way out: start values, pictures, window, menu, first repaint.
#include <cstdlib>

#include "display/display.h"
#include "model/game_state.h"
#include "model/table_events.h"
#include "model/version.h"
#include "shell/shell.h"

namespace {

// What a new table holds besides the settings: no statistics, no point, the dice showing a one and a six.
void SetStartValues() {
  game.allBetsOff = 0;
  game.cash = game.startingCash;
  game.point = 0;
  game.die1 = 0;  // the dice show a one and a six before the first roll
  game.die2 = 5;
  game.puckX = 75;
  game.areaRowCount = 60;
}

void ClearStatistics() {
  for (int32_t& count : game.rollCounts) count = 0;
  game.pointsMade = 0;
  game.pointsLost = 0;
}

}  // namespace

bool InitGameState(bool writeFirstStart) {
  ClearStatistics();
  const bool firstStart = !SettingsFileExists();
  if (!firstStart) {
    ReadSettings();
  } else {
    // A first start: the table's defaults, kept in a new settings file.
    game.startingCash = 1000;
    game.minimumBet = 1;
    game.oddsMultiple = 2;
    game.betsWorkOnComeOut = 0;
    game.soundOn = 1;
    game.soundVolume = 100;
    if (writeFirstStart) WriteSettings();
  }
  SetStartValues();
  return firstStart;
}

bool OpenTable(const TableSettings* settings, void (*stepDone)(const char* step), bool firstSettingsLater) {
  auto done = [stepDone](const char* step) {
    if (stepDone != nullptr) stepDone(step);
  };
  Platform& p = CurrentPlatform();
  p.SetCursor(CursorHourglass);
  bool settingsToWrite = false;
  if (settings == nullptr) {
    settingsToWrite = InitGameState(!firstSettingsLater) && firstSettingsLater;
  } else {
    ClearStatistics();
    CurrentTable().rules = settings->rules;
    game.startingCash = settings->startingCash;
    game.minimumBet = settings->minimumBet;
    game.oddsMultiple = settings->oddsMultiple;
    game.betsWorkOnComeOut = settings->betsWorkOnComeOut;
    game.soundOn = settings->soundOn;
    game.soundVolume = settings->soundVolume;
    SetStartValues();
  }
  done("settings");
  LoadBitmaps();
  done("bitmaps");
  if (!p.OpenMainWindow(0, 0, 640, 480, "ZANDEK! version " ZANDEK_VERSION)) {
    Alert(AlertStop, "Run-time error 201|The main window could not be opened.", 1, "  OK  ");
    FreeBitmaps();
    std::exit(1);
  }
  done("window");
  BuildMenuBar();
  done("menu");
  PrepareTablePicture();
  done("picture");
  RepaintTable();
  done("repaint");
  TellTableEvent(TableEvent::Opened);
  return settingsToWrite;
}

void StartUp() {
  // A first start's file is written and synced once the table is up: the first paint does not wait for it.
  const bool settingsToWrite = OpenTable(nullptr, nullptr, true);
  MainLoop(settingsToWrite ? +[] { WriteSettings(); } : nullptr);
  ShutDown();
}

// Nothing is saved here: only the commands that save write the settings file.
void ShutDown() {
  FreeBitmaps();
  CurrentPlatform().CloseMainWindow();
  std::exit(0);
}
