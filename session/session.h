// The session: the record and the script of the game being played, fed by the current table's listeners.
#pragma once

#include <string>

// Starts listening to the current table's events, decisions and settled rolls (start-up of the executable).
void InstallSession();
// Stops listening again.
void RemoveSession();
