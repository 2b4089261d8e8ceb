// The session's journal in the window: every line kept on disk as it is played, the game resumed from it.
#pragma once

#include <string>

class QWidget;

// Keeps the window's session in $XDG_STATE_HOME/zandek/current.zsession (WireSession first). Once the
// table is up, an earlier game's journal is played back to the table it left (without animation or
// dialogs) unless `fresh` (zandek --new, or a script to play): that journal is then kept aside under a
// dated name in the folder's sessions/, never deleted.
void WireJournal(QWidget* parent, bool fresh);
void UnwireJournal();
// What the latest resume said on the line under the status line ("" when none was resumed).
const std::string& ResumeNote();
