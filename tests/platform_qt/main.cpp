// test_qt's main: a QApplication on the offscreen platform unless told otherwise, then every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "tests/support/table_per_test.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says at every window what it cannot do; that is noise here.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // gtest_discover_tests runs this binary without CTest's environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Whatever a test writes goes to a folder of its own, never to the player's settings.
  QTemporaryDir config;
  if (config.isValid()) setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
  // and no game's journal outlives the tests: each game started is a new one, kept nowhere of the player's
  if (config.isValid())
    setenv("XDG_STATE_HOME", (config.path() + QStringLiteral("/state")).toLocal8Bit().constData(), 1);
  defaultHandler = qInstallMessageHandler(QuietHandler);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  GiveEveryTestATable();
  return RUN_ALL_TESTS();
}
