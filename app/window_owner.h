// The one owner of the window's state beside the table, reached by every module of the window.
#pragma once

#include <QPointer>

#include "platform/qt/qt_platform.h"

// What the window's modules share: the platform they were wired to (null once it is gone).
struct WindowOwner {
  QPointer<QtPlatform> platform;
};

// The window's owner (one per program: the window is).
WindowOwner& TheWindow();
// The platform the window's modules were wired to; one must have been.
inline QtPlatform& WindowPlatform() {
  return *TheWindow().platform;
}
