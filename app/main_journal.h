// The session's journal in the window: every line kept on disk as it is played, the game resumed from it.
#pragma once

#include <string>
#include <vector>

class QWidget;

// Keeps the window's session in $XDG_STATE_HOME/zandek/current.zsession (WireSession first). Once the
// table is up, an earlier game's journal is played back to the table it left (without animation or
// dialogs) unless `fresh` (zandek --new, or a script to play): that journal is then kept aside under a
// dated name in the folder's sessions/, never deleted.
void WireJournal(QWidget* parent, bool fresh);
// Takes the state folder for this game alone, for as long as it runs (before WireJournal). False when another
// game holds it: said on standard error and, with `inABox`, in a message box the player closes.
bool TakeStateFolder(bool inABox);
void UnwireJournal();
// While held, the rolls go into the journal in batches, when WriteHeldJournal is called, without waiting
// for the disk (autoplay at speed); releasing writes what waits and puts it all on the disk at once.
void HoldJournalSyncs(bool hold);
void WriteHeldJournal();
// The games kept in the state folder's sessions/, newest first (at most `count`): each file's path, its
// date as its name gives it, its rolls and its net.
struct KeptGame {
  std::string path, date;
  long long rolls = 0, net = 0;
};
std::vector<KeptGame> RecentGames(int count);
// Opens a kept game again as the current game, played back to the table it ended at; the game it
// replaces is kept first, as a new game keeps it. False (with a message) when it cannot be played back.
bool OpenKeptGame(const std::string& path);
// The script of the game in play alone (from the last new game of the session, when there was one), as
// its journal holds it, whether the journal is being kept or not.
std::string CurrentGameScript();
// What the latest resume said on the line under the status line ("" when none was resumed).
const std::string& ResumeNote();
