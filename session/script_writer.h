// The session script: every action of the player since start-up, as lines zandek-sim replays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/table_events.h"
#include "session/play_time.h"
#include "session/script_command.h"

struct SessionScript {
  ScriptWriter writer;               // every line so far in writer.text, each ending in a newline
  std::vector<int32_t> rollChoices;  // the winner dialogs' answers of this roll
  // The wall clock the lines are stamped with (seconds since 1970, UTC); without one no stamp is written.
  // A starting script keeps it.
  int64_t (*clock)() = nullptr;
  int64_t lastStamp = -1;  // when the lines were last stamped
  int64_t startedAt = -1;  // the game began to run then: a "started" stamp goes before the next line
  // How often the lines have started over (the table opened): a mirror of the lines that saw another
  // count holds the text of an earlier start.
  int64_t starts = 0;
  // The game's time played, from the stamps written since it began.
  PlayTime played;
  // A checkpoint goes after every `checkpointEvery` settled rolls (0: none). The lines before the one
  // before it are then let go: the lines start with `checkpointHead` (the settings, the table and the
  // checkpoint as they stood) where the text held it at `checkpointAt`. Each cut counts in `cuts`, and
  // `cutFrom` and `cutTo` say what went: the text up to cutFrom, put in place by cutTo bytes of head.
  int64_t checkpointEvery = 5000;
  int64_t rollsSinceCheckpoint = 0;
  std::string checkpointHead;
  size_t checkpointAt = 0;
  int64_t cuts = 0;
  size_t cutFrom = 0, cutTo = 0;
};

// The session script of the current table, read and written as a variable (as `game` is).
SessionScript& CurrentSessionScript();
#define sessionScript (CurrentSessionScript())

// The settings of the current table as a script's config lines say them.
ScriptSettings TableScriptSettings();
// Starts the lines over from the table as start-up left it: its settings and a new game.
void StartSessionScript();
// The game runs from now (a start, a resume): the next line is stamped as where the time played starts
// again. Nothing is written until that line comes.
void StampSessionStart();
// One event of the table (the hook's signature): dialog answers, new games.
void ScriptTableEvent(TableEvent event, int32_t a, int32_t b);
// A command as the executor carries it out: a click, a menu item chosen, the settings taken.
void ScriptCarriedOut(const Command& command);
// A dialog's answer, told with the command it answers: a bet item's line with its amount.
void ScriptAnswered(const Command& answered);
// The roll just settled: the winner answers it needed, then "roll D1 D2".
void ScriptRollSettled();
// After the rolls that make a checkpoint due (and once the table has taken in the roll that settled: Bet
// Again's bets), its line; the lines then start at the checkpoint before it. True when the lines were cut.
bool WriteCheckpointWhenDue();
// The script goes on from a journal's lines (its text set to them): the game's time played as their stamps
// and checkpoints say, and the rolls since their last checkpoint.
void ResumeSessionScript(const std::vector<std::string>& lines);
// The whole script: a first comment line with the game's version and the date given, then the lines.
std::string SessionScriptText(const std::string& date);
// The first comment line of a session script saved on `date`, with its newline.
std::string SessionScriptHeading(const std::string& date);
