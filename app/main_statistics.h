// The executable's Statistics window: every session kept in the state folder and the one being played.
#pragma once

#include <QString>

class QtPlatform;

// Installs Game > Statistics (before StartUp builds the menu bar).
void WireStatistics(QtPlatform& platform);
// Takes it out again and closes the window (for a test that ends without the process).
void UnwireStatistics();
// The folder of the kept sessions: $XDG_STATE_HOME/zandek/sessions, by default ~/.local/state/zandek/sessions.
QString KeptSessionsFolder();
// The statistics text the window shows now (the window's own figures, for tests).
QString StatisticsWindowText();
