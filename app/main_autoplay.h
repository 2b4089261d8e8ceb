// Autoplay in the window: a strategy of zandek-sim played at the table at the pace the player chooses.
#pragma once

#include <QStringList>
#include <cstdint>
#include <string>

#include "runner/headless_game.h"

class QtPlatform;

enum class AutoplayPace { Watch, Fast, Instant };

// What is played: a named strategy (zandek-sim run --strategy) or a Lua file, and how.
struct AutoplayChoice {
  std::string strategy;  // a name, or a file ending in .lua
  int32_t unit = 10;
  int64_t rolls = 100;
  WinnerChoice winner = WinnerChoice::Same;  // when the strategy says nothing
  AutoplayPace pace = AutoplayPace::Fast;
  bool seeded = false;  // false: the dice of the time of day
  uint32_t seed = 1;
  // The stretch ends once cash plus bets has fallen by stopLoss below the starting cash, or reached
  // winGoal (0: none), as a session of zandek-sim run --bankroll ends.
  int64_t stopLoss = 0, winGoal = 0;
  std::string dice;  // a file of recorded throws (zandek-sim --dice), played in order; empty: none
};

// The Lua strategies shipped with the game: installed beside the program, else in the source tree.
QStringList ShippedStrategies();
// Game > "A&utoplay..." (before StartUp builds the menu bar).
void WireAutoplay(QtPlatform& platform);
// Why the choice cannot be played (no such strategy, a Lua file that does not load, a unit below the
// table's minimum, a stop-loss above the starting cash, a goal not above it, a dice file with a line that is
// no throw); empty when it can. Reads the current
// table's settings.
std::string CheckAutoplay(const AutoplayChoice& choice);
// Starts playing from a new game once the table waits for the player. With `quit` the game ends after
// the stretch: "autoplay done: N rolls, wagered W, net X" on standard output and status 0, or status 2
// with the reason on standard error when the strategy fails.
void StartAutoplay(const AutoplayChoice& choice, bool quit);
bool AutoplayPlaying();
// The dialog's last choices forgotten: the next dialog reads them from the settings file (for a test).
void ForgetAutoplayChoices();
// "watch", "fast", "instant"; false for any other word.
bool ReadAutoplayPace(const std::string& word, AutoplayPace& pace);
