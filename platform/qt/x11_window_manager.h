// What an X11 window manager says of itself and of a window, read and written as window properties.
// Off X11, or in a build without xcb, nothing is read and nothing is written.
#pragma once

class QWidget;

namespace x11 {

// A window manager runs on the display: one says so on the root window (_NET_SUPPORTING_WM_CHECK).
// True when it cannot be told (off X11, or without xcb), so that nothing is skipped on a guess.
bool WindowManagerRuns();
// The window manager has framed the window without a frame: it has set the window's frame extents, all
// of them zero. False while it has said nothing, or when it gives the window a frame.
bool FramedWithoutFrame(QWidget* window);
// Window managers that offer to minimise even a dialog with no minimise button (openbox reads only the
// window's type for that) are told it is a window that cannot be minimised: a toolbar-like window
// first, then a dialog. Before the window is mapped.
void MarkUnminimisable(QWidget* window);

}  // namespace x11
