// The zandek executable: opens the window system, sets up the Qt platform and starts the game.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main_autoplay.h"
#include "app/main_journal.h"
#include "app/main_session.h"
#include "app/main_statistics.h"
#include "app/main_table_rules.h"
#include "app/odds_wiring.h"
#include "app/strategy_lab.h"
#include "app/table_access_wiring.h"
#include "app/zoom.h"
#include "model/game_state.h"
#include "model/version.h"
#include "platform/qt/qt_platform.h"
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

constexpr char kUsage[] =
    "Usage: zandek [--new] [--replay FILE [--quit]]\n"
    "       zandek --autoplay NAME|FILE.lua [--rolls N] [--unit U] [--seed S] [--pace watch|fast|instant]\n"
    "              [--stop-loss L] [--win-goal G] [--dice FILE] [--quit]\n"
    "\n"
    "The casino craps game ZANDEK! in a window.\n"
    "\n"
    "  --new          a new game, whatever the journal of the last one holds\n"
    "  --replay FILE  plays a session script (zandek-sim replay's) in the window, then the table is yours\n"
    "  --autoplay S   plays strategy S at the table: a name of zandek-sim run --strategy or a Lua file\n"
    "  --rolls N      rolls the autoplay plays (default 100)\n"
    "  --unit U       the strategy's unit (default 10)\n"
    "  --seed S       the dice of zandek-sim run --seed S (default: the time of day)\n"
    "  --pace P       watch (as a player sees it), fast (no dialogs) or instant (drawn at the end); default fast\n"
    "  --stop-loss L  the autoplay ends once cash plus bets has fallen $L below the starting cash\n"
    "  --win-goal G   the autoplay ends once cash plus bets reaches $G\n"
    "  --dice FILE    the autoplay throws the recorded dice of FILE (zandek-sim run --dice's) and ends with them\n"
    "  --quit         ends the game after the script or the autoplay (status 0; 2 when it cannot be played)\n"
    "  --help         this text\n"
    "  --version      the game's version\n";

// A whole number from `least` to `most`; false for anything else.
bool ReadNumber(const QString& text, long long least, long long most, long long& value) {
  bool ok = false;
  value = text.toLongLong(&ok);
  return ok && value >= least && value <= most;
}

}  // namespace

int main(int argc, char** argv) {
  // What needs no window is answered before one is opened.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zandek %s\n", ZANDEK_VERSION);
      return 0;
    }
  }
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
  platform.SeedFromClock();  // every run throws different dice

  odds_wiring::InstallOddsHelp(platform);
  table_access_wiring::InstallTableAccess(platform);  // the keyboard and screen readers on the table
  // zandek --replay FILE: the script plays in the window once the table is up, then the table is the player's;
  // with --quit the game ends instead (status 0, or 2 when the script cannot be played through).
  QString replay;
  bool quit = false;
  bool fresh = false;  // --new: a new game whatever the journal holds
  // zandek --autoplay STRATEGY: the strategy plays from a new game once the table is up.
  AutoplayChoice autoplay;
  bool autoplayGiven = false, autoplayOptions = false;
  const QStringList arguments = QApplication::arguments();
  auto refuse = [](const std::string& why) {
    std::fprintf(stderr, "zandek: %s\n", why.c_str());
    return 2;
  };
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // --name VALUE or --name=VALUE
    QString value;
    auto takes = [&](const char* name) {
      const QString option = QString::fromLatin1(name);
      if (a == option) {
        if (i + 1 >= arguments.size()) return false;
        value = arguments[++i];
        return true;
      }
      if (a.startsWith(option + QLatin1Char('='))) {
        value = a.mid(option.size() + 1);
        return true;
      }
      return false;
    };
    auto given = [&](const char* name) {
      const QString option = QString::fromLatin1(name);
      return a == option || a.startsWith(option + QLatin1Char('='));
    };
    long long number = 0;
    if (a == QStringLiteral("--quit")) {
      quit = true;
    } else if (a == QStringLiteral("--new")) {
      fresh = true;
    } else if (takes("--replay")) {
      if (value.isEmpty()) return refuse("--replay needs a script file");
      replay = value;
    } else if (takes("--autoplay")) {
      autoplay.strategy = value.toStdString();
      autoplayGiven = true;
    } else if (takes("--rolls")) {
      if (!ReadNumber(value, 1, 100000000, number)) return refuse("--rolls needs a number from 1 to 100000000");
      autoplay.rolls = number;
      autoplayOptions = true;
    } else if (takes("--unit")) {
      if (!ReadNumber(value, 1, 65535, number)) return refuse("--unit needs a number from 1 to 65535");
      autoplay.unit = int32_t(number);
      autoplayOptions = true;
    } else if (takes("--seed")) {
      if (!ReadNumber(value, 0, 4294967295LL, number)) return refuse("--seed needs a number from 0 to 4294967295");
      autoplay.seed = uint32_t(number);
      autoplay.seeded = true;
      autoplayOptions = true;
    } else if (takes("--pace")) {
      if (!ReadAutoplayPace(value.toStdString(), autoplay.pace)) return refuse("--pace needs watch, fast or instant");
      autoplayOptions = true;
    } else if (takes("--stop-loss")) {
      if (!ReadNumber(value, 1, 1000000000, number)) return refuse("--stop-loss needs a number from 1 to 1000000000");
      autoplay.stopLoss = number;
      autoplayOptions = true;
    } else if (takes("--dice")) {
      autoplay.dice = value.toStdString();
      autoplayOptions = true;
    } else if (takes("--win-goal")) {
      if (!ReadNumber(value, 1, 1000000000, number)) return refuse("--win-goal needs a number from 1 to 1000000000");
      autoplay.winGoal = number;
      autoplayOptions = true;
    } else if (given("--replay")) {
      return refuse("--replay needs a script file");
    } else if (given("--autoplay") || given("--rolls") || given("--unit") || given("--seed") || given("--pace") ||
               given("--stop-loss") || given("--win-goal") || given("--dice")) {
      return refuse(a.toStdString() + " needs a value");
    } else {
      return refuse("unknown option \"" + a.toStdString() + "\" (see zandek --help)");
    }
  }
  if (autoplayGiven && autoplay.strategy.empty()) return refuse("--autoplay needs a strategy NAME or FILE.lua");
  if (autoplayGiven && !replay.isEmpty()) return refuse("give either --replay or --autoplay, not both");
  if (autoplayOptions && !autoplayGiven) return refuse("--rolls, --unit, --seed and --pace go with --autoplay");
  if (quit && replay.isEmpty() && !autoplayGiven) return refuse("--quit goes with --replay FILE or --autoplay");
  // One game at a time on a state folder: a second one would write its journal over the first one's.
  if (!TakeStateFolder(!quit)) return 1;
  WireSession(platform);
  WireStatistics(platform);
  WireAutoplay(platform);
  WireStrategyLab(platform);
  WireTableRules(platform);  // the table the settings remember, before the journal's game is resumed on its own
  InstallBetHistory();       // Undo, Redo and Bet Again in the Action menu
  WireZoom(platform);        // the table drawn at the screen's scale, and Game > Zoom
  // A script played from the command line starts from a new game: the journal's game is kept aside.
  WireJournal(platform.MainWindow(), fresh || !replay.isEmpty() || autoplayGiven);
  const ReplayEnd end = quit ? ReplayEnd::Quit : ReplayEnd::HandOver;
  if (!replay.isEmpty()) QTimer::singleShot(0, [replay, end] { PlaySessionFile(replay, true, end); });
  if (autoplayGiven) QTimer::singleShot(0, [autoplay, quit] { StartAutoplay(autoplay, quit); });

  StartUp();  // runs the game; it ends the program through ShutDown
  return 0;
}
