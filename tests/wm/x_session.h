// A private X server (Xvfb) with a window manager (openbox) for the tests, and what the X tools say about windows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <string>

// Started by test_wm's main before the QApplication; empty when it is up, else why the tests skip.
const std::string& XSessionSkipReason();

// The output of a command line run through the shell ("" when it cannot run).
std::string RunTool(const std::string& command);
bool HaveTool(const char* name);  // on $PATH

// Properties of a window as the X server holds them.
QStringList AtomProperty(unsigned long window, const char* property);      // _NET_WM_ALLOWED_ACTIONS, ...
unsigned long WindowProperty(unsigned long window, const char* property);  // WM_TRANSIENT_FOR; 0 if none
QRect FrameOf(unsigned long window);                                       // its frame on the screen, caption included
QRect ClientOf(unsigned long window);                                      // its client area on the screen
// Asks the window manager to add or remove states of a window (_NET_WM_STATE_FULLSCREEN, ...), as a pager
// or a key binding of the window manager does; false when it cannot be asked (a build without xcb).
bool AskWindowState(unsigned long window, bool add, const char* state, const char* second = nullptr);

// For test_wm's main only.
bool StartXSession();
void StopXSession();
