// The session in the window: History beside the table, Save Session As, Play Session and --replay.
#include "app/main_session.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "app/main_dialog_answers.h"
#include "app/window_owner.h"
#include "betting/betting.h"
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "platform/common/atomic_file.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_side_window.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/readable_lines.h"
#include "runner/headless_game.h"
#include "session/history_view.h"
#include "session/script_reader.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "shell/shell.h"

namespace {

// The game's dialogs the player answers while a script plays.

void OpenHistory(int width, int height) {
  if (TheWindow().session.history == nullptr) {
    TheWindow().session.history = new SideWindow(WindowPlatform(), kHistoryDialog, kHistoryPicture, width, height,
                                                 "ZANDEK! History", [] { HistoryWindowClosed(); });
    // Read line by line by a screen reader, as a list that Up and Down walk.
    MakeReadableLines(TheWindow().session.history->Area(), QStringLiteral("History"), [] {
      QStringList lines;
      for (const std::string& line : HistoryLines()) lines << QString::fromStdString(line);
      return lines;
    });
  }
  // Beside the table and the other side windows the first time, then where the player left it.
  WindowPlatform().ShowSideWindow(TheWindow().session.history, TheWindow().session.history->size());
}

void SaveSessionAs() {
  QWidget* parent = WindowPlatform().MainWindow();
  const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Save Session As"), DefaultSessionFileName(),
                                                    QStringLiteral("Session scripts (*.zsession);;All files (*)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  std::string error;
  if (!SaveSessionFile(file, &error))
    QMessageBox::warning(parent, QStringLiteral("Save Session As"), QString::fromStdString(error));
}

void PlaySession() {
  QWidget* parent = WindowPlatform().MainWindow();
  const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Play Session"), SessionFolder(),
                                                    QStringLiteral("Session scripts (*.zsession);;All files (*)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  // The script replaces the game in play: said before it does.
  const QMessageBox::StandardButton answer = QMessageBox::question(
      parent, QStringLiteral("Play Session"),
      QStringLiteral("%1 plays from a new game, as zandek-sim replay plays it: the default settings, "
                     "All Bets Off and Bets Work on Come off. The game in play is kept in Recent Sessions.")
          .arg(QFileInfo(file).fileName()),
      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
  if (answer == QMessageBox::Ok) PlaySessionFile(file, false);
}

void OpenHistoryCommand() {
  OpenHistoryWindow();
}

// ---- a script played in the window ---------------------------------------------------------------------

class Playback : public QObject, public CommandTable {
 public:
  // Plays the script of `file`, open in `in` at its start, whose `lines` were counted beforehand.
  Playback(QtPlatform& platform, QString file, std::unique_ptr<std::ifstream> in, int64_t lines, bool report,
           ReplayEnd end)
      : platform_(platform),
        file_(std::move(file)),
        in_(std::move(in)),
        reader_(*in_),
        lines_(lines),
        report_(report),
        end_(end) {
    pace_ = ReplayPaceMs();
    // Without waiting means the dice's frames without their pauses too.
    if (pace_ == 0) platform_.SetInstantTones(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(pace_ == 0 ? 1 : std::max(10, pace_ / 4));
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
    clock_.start();
    // The table is the script's while it plays: the player's own clicks and keys are refused.
    qApp->installEventFilter(this);
    StartAsTheReplayStarts();
    ReadNext();
    TellLine(next_.read == ScriptLineReader::End ? lines_ : next_.number);
  }
  ~Playback() override {
    qApp->removeEventFilter(this);
    const QWidget* window = platform_.MainWindow();
    ShowPlayingLine("", window != nullptr && window->isVisible());
  }

  // The commands, carried out in the window as the player would give them.
  void Config(const Command& c) override {
    CarryOutConfig(c, true);
    SetWorkingMark();
  }
  void Click(int32_t x, int32_t y) override;
  void Menu(int32_t item, const std::string& amount, bool takeBack) override;
  void Roll(int32_t face1, int32_t face2) override;
  void Winner(const std::vector<int32_t>& choices) override { answers_.Set(choices); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The next line that is not skipped, or the end, or the reader's fault: one line held, never more.
  struct Next {
    ScriptLineReader::Result read = ScriptLineReader::End;
    std::string line, fault;
    int64_t number = 0;
  };
  void StartAsTheReplayStarts();
  void ReadNext();
  void Tick();
  void TellLine(int64_t number);
  void StopByEscape();
  bool AnswerDialogs();
  void Finish();
  void Stop(int64_t line, const std::string& what);
  bool Waited(int ms) const { return clock_.elapsed() >= ms; }

  QtPlatform& platform_;
  QString file_;
  std::unique_ptr<std::ifstream> in_;
  ScriptLineReader reader_;
  int64_t lines_;
  Next next_;
  bool nextRead_ = false;  // next_ holds the line to play
  bool report_;
  ReplayEnd end_;
  int pace_ = 400;
  int64_t played_ = 0;
  QTimer timer_;
  QElapsedTimer clock_;  // since the latest thing done
  // what the dialogs of the line being played are answered with
  std::string amount_;
  bool takeBack_ = false;
  bool betAnswered_ = false;  // the line's bet dialog has had its answer
  WinnerAnswers answers_;
  DialogAnswerer dialogs_;
  uint32_t tumble_ = 1;  // the tumbling frames of the next roll
  std::string changed_;  // the switches turned off to play the script, as the line names them
};

// The end of the game after a script that could not be played through: as ShutDown ends it, with the status.
[[noreturn]] void EndGame(int status) {
  // Called from the playing script itself: it is not taken down on the way out.
  (void)TheWindow().session.playback.release();
  FreeBitmaps();
  WindowPlatform().CloseMainWindow();
  std::exit(status);
}

// A script says what it changes from the table zandek-sim replay starts at: the default settings, both
// Action switches off, a new game. The window's table is put there first (the game in play is kept as at a
// New), so that the script ends where the replay ends it whatever the switches stood at.
void Playback::StartAsTheReplayStarts() {
  std::vector<std::string> changed;
  if (game.allBetsOff == 1) {
    Menu(kMenuAllBetsOff, "", false);
    changed.push_back("All Bets Off");
  }
  if (game.betsWorkOnComeOut == 1) changed.push_back("Bets Work on Come");
  const TableSettings start;
  Command settings;
  settings.kind = Command::Config;
  settings.config = {{"cash", start.startingCash},
                     {"minimum", start.minimumBet},
                     {"odds", start.oddsMultiple},
                     {"working", start.betsWorkOnComeOut}};
  Config(settings);
  Menu(kMenuNew, "", false);
  for (size_t i = 0; i < changed.size(); ++i) changed_ += (i == 0 ? "" : " and ") + changed[i];
  if (!changed_.empty()) changed_ = " (" + changed_ + " turned off)";
}

void Playback::ReadNext() {
  next_ = Next{};
  nextRead_ = true;
  for (;;) {
    next_.read = reader_.Next(next_.line, next_.fault);
    next_.number = reader_.LineNumber();
    if (next_.read != ScriptLineReader::Line || !IsScriptLineSkipped(next_.line)) return;
  }
}

void Playback::TellLine(int64_t number) {
  ShowPlayingLine("Playing " + QFileInfo(file_).fileName().toStdString() + changed_ + ": line " +
                  std::to_string(number) + " of " + std::to_string(lines_) + " - Escape stops");
}

bool Playback::eventFilter(QObject* watched, QEvent* event) {
  // The window system's input only: what the script posts itself (its clicks, its Escape in a bet dialog
  // asked again) is not spontaneous.
  if (!event->spontaneous() || !watched->isWidgetType()) return false;
  const QEvent::Type type = event->type();
  const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick || type == QEvent::Wheel || type == QEvent::ContextMenu;
  if (!key && !mouse) return false;
  // The table, its menus and the dialogs the script answers; the side windows stay the player's.
  const QWidget* window = static_cast<QWidget*>(watched)->window();
  const QWidget* modal = QApplication::activeModalWidget();
  const bool ours = window == platform_.MainWindow() || (modal != nullptr && window == modal) ||
                    qobject_cast<const QMenu*>(window) != nullptr;
  if (!ours) return false;
  if (key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    if (type == QEvent::KeyPress) StopByEscape();
  }
  if (type == QEvent::ShortcutOverride) event->accept();  // no shortcut either: the key is refused
  return true;
}

void Playback::StopByEscape() {
  if (!timer_.isActive()) return;
  timer_.stop();
  if (pace_ == 0) platform_.SetInstantTones(false);
  platform_.SeedFromClock();
  if (report_) {
    std::printf("replay stopped: %lld lines\n", static_cast<long long>(played_));
    std::fflush(stdout);
  }
  // The table is the player's as it stands.
  QTimer::singleShot(0, [] { TheWindow().session.playback.reset(); });
}

bool Playback::AnswerDialogs() {
  DialogAnswers answers;
  answers.winnerButton = [this](QWidget*) { return answers_.Next(); };
  answers.betAnswer = [this](std::string& amount, bool& takeBack) {
    amount = amount_;
    takeBack = takeBack_;
    betAnswered_ = true;
  };
  // The bet dialog asked again for the same line: left with Escape, as zandek-sim leaves it.
  answers.betAnswered = [this] { return betAnswered_; };
  return dialogs_.Step(platform_, pace_, clock_, answers);
}

void Playback::Click(int32_t x, int32_t y) {
  QWidget* table = platform_.Table();
  // A script's point is a table pixel: the click lands on its middle at any zoom.
  const QPointF local = platform_.TableToWidget(QPointF(x + 0.5, y + 0.5)),
                global = table->mapToGlobal(local.toPoint());
  QCursor::setPos(global.toPoint());
  auto* press =
      new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  auto* release =
      new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::postEvent(table, press);
  QCoreApplication::postEvent(table, release);
}

void Playback::Menu(int32_t item, const std::string& amount, bool takeBack) {
  amount_ = amount;
  takeBack_ = takeBack;
  betAnswered_ = false;
  // A greyed item cannot be chosen: the line does nothing.
  if (QAction* action = platform_.MenuAction(item); action != nullptr && action->isEnabled()) action->trigger();
}

void Playback::Roll(int32_t face1, int32_t face2) {
  int32_t draws[kRollDraws];
  RollDrawsShowing(face1, face2, tumble_++, draws);  // the tumbling frames differ from roll to roll
  // A greyed Roll cannot be chosen: the line does nothing, and leaves no draws for the player's dice.
  QAction* roll = platform_.MenuAction(kMenuRoll);
  if (roll == nullptr || !roll->isEnabled()) return;
  platform_.ScriptDraws(draws, kRollDraws);
  roll->trigger();
}

void Playback::Tick() {
  if (AnswerDialogs()) return;
  // The next line only once the game waits for the player: a line given while it is still busy with
  // the last one (a click being taken, a roll settling) could be dropped by the dialog it brings up.
  if (!platform_.AwaitsInput() || !Waited(pace_)) return;
  // The table waits for the player: the next line, as the script's reader gives it.
  if (!nextRead_) ReadNext();
  nextRead_ = false;
  if (next_.read == ScriptLineReader::End) {
    Finish();
    return;
  }
  if (next_.read == ScriptLineReader::Fault) {
    Stop(next_.number, next_.fault);
    return;
  }
  Command command;
  std::string error;
  if (!ParseScriptLine(TrimScriptLine(next_.line), command, error)) {
    Stop(next_.number, error);
    return;
  }
  ++played_;
  TellLine(next_.number);
  ExecuteCommand(command, *this);
  clock_.restart();
}

void Playback::Finish() {
  timer_.stop();
  if (pace_ == 0) platform_.SetInstantTones(false);
  platform_.SeedFromClock();  // the player's own dice again
  if (report_) {
    std::printf("replay done: %lld lines\n", static_cast<long long>(played_));
    std::fflush(stdout);
  }
  const bool quit = end_ == ReplayEnd::Quit;
  QTimer::singleShot(0, [quit] {
    TheWindow().session.playback.reset();
    if (quit) WindowPlatform().MainWindow()->close();  // the game ends as when the player closes it
  });
}

void Playback::Stop(int64_t line, const std::string& what) {
  timer_.stop();
  if (pace_ == 0) platform_.SetInstantTones(false);
  platform_.SeedFromClock();
  const QString text = QStringLiteral("Line %1 of %2: %3\n\nThe table is yours as it stands.")
                           .arg(line)
                           .arg(QFileInfo(file_).fileName(), QString::fromStdString(what));
  std::fprintf(stderr, "zandek: %s: line %lld: %s\n", qPrintable(file_), static_cast<long long>(line), what.c_str());
  if (end_ == ReplayEnd::Quit) EndGame(2);
  QTimer::singleShot(0, [text] {
    QMessageBox::warning(WindowPlatform().MainWindow(), QStringLiteral("Play Session"), text);
    TheWindow().session.playback.reset();
  });
}

}  // namespace

int ReplayPaceMs() {
  const char* value = std::getenv("ZANDEK_REPLAY_PACE_MS");
  if (value == nullptr || value[0] == '\0') return 400;
  const int ms = std::atoi(value);
  return ms < 0 ? 0 : ms;
}

QString SessionFolder() {
  // The documents folder is named whether or not it is there; a folder that is not there would leave
  // the file dialogs in the working folder, or with its name in the file name box.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString DefaultSessionFileName() {
  return QDir(SessionFolder())
      .filePath(QStringLiteral("zandek-session-") +
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QStringLiteral(".zsession"));
}

bool SaveSessionFile(const QString& file, std::string* error) {
  const std::string text = SessionScriptText(QDateTime::currentDateTime().toString(Qt::ISODate).toStdString());
  const std::string path = QFile::encodeName(file).toStdString();
  const FileWriteResult written = ReplaceFile(path, text);
  if (!written.ok && error != nullptr)
    *error = FileWriteMessage(written, "the session was not saved", file.toStdString());
  return written.ok;
}

namespace {

// A script that cannot be played: said on standard error, and in a message box or (--quit) by the end of
// the game with status 2.
bool RefuseScript(ReplayEnd end, const std::string& said, const QString& shown) {
  std::fprintf(stderr, "zandek: %s\n", said.c_str());
  if (end == ReplayEnd::Quit) EndGame(2);
  QMessageBox::warning(WindowPlatform().MainWindow(), QStringLiteral("Play Session"), shown);
  return false;
}

}  // namespace

bool PlaySessionFile(const QString& file, bool report, ReplayEnd end) {
  const std::string path = QFile::encodeName(file).toStdString();
  // Only a plain file is read: a pipe, a fifo without a writer or a device could keep the window waiting
  // for ever, or feed it without end.
  struct stat st;
  std::string why;
  if (::stat(path.c_str(), &st) != 0)
    why = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    why = "it is a folder";
  else if (!S_ISREG(st.st_mode))
    why = "it is not a plain file";
  auto in = std::make_unique<std::ifstream>();
  if (why.empty()) {
    in->open(path, std::ios::binary);
    if (!*in) why = std::strerror(errno);
  }
  if (!why.empty())
    return RefuseScript(end, "cannot read " + file.toStdString() + ": " + why,
                        QStringLiteral("%1 cannot be read: %2").arg(file, QString::fromStdString(why)));
  // The lines counted in a first pass that keeps none of them, for the line "line N of M"; then the script
  // plays through the session's one script reader, a line at a time, with zandek-sim replay's limits and
  // words: a line it refuses stops the script after the lines before it, as zandek-sim stops.
  const int64_t lines = CountScriptLines(*in);
  in->clear();
  in->seekg(0);
  if (lines < 0 || !*in)
    return RefuseScript(end, "cannot read " + file.toStdString() + ": a read failed",
                        QStringLiteral("%1 cannot be read: a read failed").arg(file));
  TheWindow().session.playback = std::make_unique<Playback>(WindowPlatform(), file, std::move(in), lines, report, end);
  return true;
}

void UnwireSession() {
  TheWindow().session.playback.reset();
  delete TheWindow().session.history;
  TheWindow().session.history = nullptr;
  HistoryWindowClosed();
  RemoveSession();
  CurrentTable().StopListening(&TheWindow().session);
  SetHistoryWindowOpener(nullptr);
  for (int item : {kMenuHistory, kMenuSaveSessionAs, kMenuPlaySession}) InstallMenuCommand(item, nullptr);
}

bool SessionPlaying() {
  return TheWindow().session.playback != nullptr;
}

void WireSession(QtPlatform& platform) {
  TheWindow().platform = &platform;
  InstallSession();
  // After the session has kept each settled roll: the table's line and the History window.
  TableListeners& l = CurrentTable().listeners;
  l.rollSettled.push_back({&TheWindow().session, ShowSettledRoll});
  l.betNoted.push_back({&TheWindow().session, ShowBetNote});  // what the table did with an offer, on the same line
  l.repainted.push_back(
      {&TheWindow().session, DrawRollSummary});  // a repaint of the window wipes the line: drawn again
  SetHistoryWindowOpener(OpenHistory);
  InstallMenuCommand(kMenuHistory, OpenHistoryCommand);
  InstallMenuCommand(kMenuSaveSessionAs, SaveSessionAs);
  InstallMenuCommand(kMenuPlaySession, PlaySession);
}
