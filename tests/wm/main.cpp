// test_wm's main: its own X server and window manager (when both are installed), a QApplication on them, then every
// test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "tests/support/table_per_test.h"
#include "tests/wm/x_session.h"

// Under LeakSanitizer: on X11, D-Bus and fontconfig keep their state for the life of the process and free it
// to nobody at exit; that is theirs, not the game's (the e2e children suppress the same two).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  // Listing the tests (as CTest's discovery does) starts nothing.
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  const bool up = !listing && StartXSession();
  // Without a session the tests skip; the application still needs a platform to start on.
  setenv("QT_QPA_PLATFORM", up ? "xcb" : "offscreen", 1);
  QTemporaryDir config;
  if (config.isValid()) setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
  // and no game's journal outlives the tests: each game started is a new one, kept nowhere of the player's
  if (config.isValid())
    setenv("XDG_STATE_HOME", (config.path() + QStringLiteral("/state")).toLocal8Bit().constData(), 1);
  int result = 0;
  {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    GiveEveryTestATable();
    result = RUN_ALL_TESTS();
  }
  StopXSession();
  return result;
}
