// The session script: every action of the player since start-up, as lines zandek-sim replays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/table_events.h"
#include "session/script_command.h"

struct SessionScript {
  ScriptWriter writer;               // every line so far in writer.text, each ending in a newline
  std::vector<int32_t> rollChoices;  // the winner dialogs' answers of this roll
  int32_t betItem = 0;               // the bet item whose dialog is open
};

extern SessionScript sessionScript;

// The settings of the current table as a script's config lines say them.
ScriptSettings TableScriptSettings();
// Starts the lines over from the table as start-up left it: its settings and a new game.
void StartSessionScript();
// One event of the table (the hook's signature): clicks, menu commands, dialog answers, new games.
void ScriptTableEvent(TableEvent event, int32_t a, int32_t b);
// The roll just settled: the winner answers it needed, then "roll D1 D2".
void ScriptRollSettled();
// The whole script: a first comment line with the game's version and the date given, then the lines.
std::string SessionScriptText(const std::string& date);
// The first comment line of a session script saved on `date`, with its newline.
std::string SessionScriptHeading(const std::string& date);
