// The session script: every action of the player since start-up, as lines zandek-sim replays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/table_events.h"

struct SessionScript {
  std::string lines;  // every line so far, each ending in a newline
  int64_t lineCount = 0;
  // The settings as a reader of the lines so far has them.
  int32_t cash = 1000, minimum = 1;
  int32_t odds = 2, working = 0, sound = 0;
  // The winner dialogs' answer the lines so far leave standing, and the answers of this roll.
  int32_t standingChoice = 102;  // kWinnerSameBet
  std::vector<int32_t> rollChoices;
  int32_t betItem = 0;  // the bet item whose dialog is open
  // The wall clock the lines are stamped with (seconds since 1970, UTC); without one no stamp is written.
  // A starting script keeps it.
  int64_t (*clock)() = nullptr;
  int64_t lastStamp = -1;  // when the lines were last stamped
  int64_t startedAt = -1;  // the game began to run then: a "started" stamp goes before the next line
  // How often the lines have started over (the table opened): a mirror of the lines that saw another
  // count holds the text of an earlier start.
  int64_t starts = 0;
};

// The session script of the current table, read and written as a variable (as `game` is).
SessionScript& CurrentSessionScript();
#define sessionScript (CurrentSessionScript())

// Starts the lines over from the table as start-up left it: its settings and a new game.
void StartSessionScript();
// The game runs from now (a start, a resume): the next line is stamped as where the time played starts
// again. Nothing is written until that line comes.
void StampSessionStart();
// One event of the table (the hook's signature): clicks, menu commands, dialog answers, new games.
void ScriptTableEvent(TableEvent event, int32_t a, int32_t b);
// The roll just settled: the winner answers it needed, then "roll D1 D2".
void ScriptRollSettled();
// The whole script: a first comment line with the game's version and the date given, then the lines.
std::string SessionScriptText(const std::string& date);
