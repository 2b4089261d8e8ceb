// The executable's wiring of the session into the window: its menu items, History, saving and playing scripts.
#pragma once

#include <QString>
#include <string>

class QtPlatform;

// Installs the session's hooks and the three Game menu items (before StartUp builds the menu bar).
void WireSession(QtPlatform& platform);
// Takes all of it out again and closes the History window (for a test that ends without the process).
void UnwireSession();
// Whether a script is being played in the window.
bool SessionPlaying();

// How a played script ends: the table handed back to the player, or (zandek --replay FILE --quit) the
// game ended, with status 0 when every line has played and 2 when the file cannot be read or a line is
// faulty (the message on standard error, no message box).
enum class ReplayEnd { HandOver, Quit };
// Plays a script in the window, one line at a time at the pace of a real game, then ends as `end` says.
// `report` prints "replay done: N lines" at the end. A faulty line stops it with a message box
// naming the line. False when the file cannot be read (nothing is played).
bool PlaySessionFile(const QString& file, bool report, ReplayEnd end = ReplayEnd::HandOver);

// Where Save Session As and Play Session open: the documents folder, or the home folder without one.
QString SessionFolder();
// The default name offered by Save Session As: dated, in that folder.
QString DefaultSessionFileName();
// Writes the session's script to the file (replaced whole, never half written); on failure false, the old
// file as it was, and in `error` what failed in words ("The disk is full: the session was not saved; ...").
bool SaveSessionFile(const QString& file, std::string* error = nullptr);

// The pace of a played script: milliseconds between lines and before a dialog is answered
// ($ZANDEK_REPLAY_PACE_MS, default 400).
int ReplayPaceMs();
