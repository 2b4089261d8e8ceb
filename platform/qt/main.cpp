// The zandek executable: opens the window system, sets up the Qt platform and starts the game.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "model/game_state.h"
#include "platform/qt/main_journal.h"
#include "platform/qt/main_session.h"
#include "platform/qt/main_statistics.h"
#include "platform/qt/odds_wiring.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/table_access_wiring.h"
#include "shell/shell.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

QtMessageHandler defaultHandler = nullptr;

// While the window system is being opened, a display that cannot be reached ends the program
// with one line and status 1 instead of an abort.
void OpeningHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "zandek: cannot open the display: %s\n", qPrintable(message.section(QLatin1Char('\n'), 0, 0)));
    std::_Exit(1);
  }
  if (defaultHandler != nullptr) defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fputs("zandek: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return 1;
  }
  defaultHandler = qInstallMessageHandler(OpeningHandler);
  QApplication application(argc, argv);
  qInstallMessageHandler(defaultHandler);
  QApplication::setApplicationName(QStringLiteral("zandek"));
  QApplication::setDesktopFileName(QStringLiteral("org.zandek.Zandek"));  // the desktop entry's name
  QApplication::setFont(GameFont());

  Table table;  // the player's
  CurrentTableScope current(table);
  QtPlatform platform;
  SetCurrentPlatform(&platform);
  // Every run throws different dice: the seed is the time of day.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  platform.SeedRandom(uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));

  odds_wiring::InstallOddsHelp(platform);
  table_access_wiring::InstallTableAccess(platform);  // the keyboard and screen readers on the table
  // zandek --replay FILE: the script plays in the window once the table is up, then the table is the player's;
  // with --quit the game ends instead (status 0, or 2 when the script cannot be played through).
  QString replay;
  bool quit = false;
  bool fresh = false;  // --new: a new game whatever the journal holds
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QStringLiteral("--quit")) {
      quit = true;
    } else if (arguments[i] == QStringLiteral("--new")) {
      fresh = true;
    } else if (arguments[i] == QStringLiteral("--replay") && i + 1 < arguments.size()) {
      replay = arguments[++i];
    } else if (arguments[i].startsWith(QStringLiteral("--replay="))) {
      replay = arguments[i].mid(9);
    } else if (arguments[i] == QStringLiteral("--replay")) {
      std::fputs("zandek: --replay needs a script file\n", stderr);
      return 2;
    }
  }
  if (quit && replay.isEmpty()) {
    std::fputs("zandek: --quit goes with --replay FILE\n", stderr);
    return 2;
  }
  WireSession(platform);
  WireStatistics(platform);
  InstallBetHistory();  // Undo, Redo and Bet Again in the Action menu
  // A script played from the command line starts from a new game: the journal's game is kept aside.
  WireJournal(platform.MainWindow(), fresh || !replay.isEmpty());
  const ReplayEnd end = quit ? ReplayEnd::Quit : ReplayEnd::HandOver;
  if (!replay.isEmpty()) QTimer::singleShot(0, [replay, end] { PlaySessionFile(replay, true, end); });

  StartUp();  // runs the game; it ends the program through ShutDown
  return 0;
}
