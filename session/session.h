// The session: the record and the script of the game being played, fed by the table's hooks.
#pragma once

#include <string>

// Installs the table-event, bet-decision and roll-settled hooks (start-up of the executable).
void InstallSession();
// Takes the hooks out again.
void RemoveSession();

// Who else wants to hear of a settled roll (the window's History view and summary line); null = nobody.
using SessionListener = void (*)();
extern SessionListener sessionRollListener;
