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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <vector>

#include "betting/betting.h"
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "platform/common/atomic_file.h"
#include "platform/common/random.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_side_window.h"
#include "platform/qt/qt_widgets.h"
#include "session/history_view.h"
#include "session/script_reader.h"
#include "session/script_writer.h"
#include "session/session.h"
#include "shell/shell.h"

namespace {

QtPlatform* platformInUse = nullptr;
SideWindow* historyWindow = nullptr;

// The game's dialogs the player answers while a script plays.

void OpenHistory(int width, int height) {
  if (historyWindow == nullptr) {
    historyWindow = new SideWindow(*platformInUse, kHistoryDialog, kHistoryPicture, width, height, "ZANDEK! History",
                                   [] { HistoryWindowClosed(); });
  }
  // Beside the table and the other side windows the first time, then where the player left it.
  platformInUse->ShowSideWindow(historyWindow, historyWindow->size());
}

void SaveSessionAs() {
  QWidget* parent = platformInUse->MainWindow();
  const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Save Session As"), DefaultSessionFileName(),
                                                    QStringLiteral("Session scripts (*.zsession);;All files (*)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  std::string error;
  if (!SaveSessionFile(file, &error))
    QMessageBox::warning(parent, QStringLiteral("Save Session As"), QString::fromStdString(error));
}

void PlaySession() {
  QWidget* parent = platformInUse->MainWindow();
  const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Play Session"), SessionFolder(),
                                                    QStringLiteral("Session scripts (*.zsession);;All files (*)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (!file.isEmpty()) PlaySessionFile(file, false);
}

void OpenHistoryCommand() {
  OpenHistoryWindow();
}

// A seed after which the fifteenth frame of a roll shows these faces (1 to 6): the roll's 30 draws.
uint32_t SeedForFaces(int face1, int face2, uint32_t from) {
  for (uint32_t seed = from;; ++seed) {
    DiceRandom dice(seed);
    int a = 0, b = 0;
    for (int frame = 0; frame < 15; ++frame) {
      a = dice.Below(6);
      b = dice.Below(6);
    }
    if (a == face1 - 1 && b == face2 - 1) return seed;
  }
}

uint32_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

// ---- a script played in the window ---------------------------------------------------------------------

class Playback : public QObject {
 public:
  Playback(QtPlatform& platform, QString file, std::vector<std::string> lines, bool report, ReplayEnd end)
      : platform_(platform), file_(std::move(file)), lines_(std::move(lines)), report_(report), end_(end) {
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
    TellLine(FirstLineToCome());
  }
  ~Playback() override {
    qApp->removeEventFilter(this);
    const QWidget* window = platform_.MainWindow();
    ShowPlayingLine("", window != nullptr && window->isVisible());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tick();
  void TellLine(size_t number);
  size_t FirstLineToCome() const;
  void StopByEscape();
  bool AnswerDialogs();
  void RunLine(const ScriptCommand& c);
  void Finish();
  void Stop(size_t line, const std::string& what);
  bool Waited(int ms) const { return clock_.elapsed() >= ms; }
  void ClickTable(int x, int y);

  QtPlatform& platform_;
  QString file_;
  std::vector<std::string> lines_;
  bool report_;
  ReplayEnd end_;
  int pace_ = 400;
  size_t next_ = 0;
  int64_t played_ = 0;
  QTimer timer_;
  QElapsedTimer clock_;  // since the latest thing done
  // what the dialogs of the line being played are answered with
  std::string amount_;
  bool takeBack_ = false;
  bool betAnswered_ = false;  // the line's bet dialog has had its answer
  std::deque<int32_t> nextChoices_;
  int32_t standingChoice_ = kWinnerSameBet;
  QPointer<QWidget> shown_;  // the dialog or message box being answered (each one a new window), and how far
  int answerStage_ = 0;
  uint32_t seedFrom_ = 1;
};

std::unique_ptr<Playback> playback;

// The end of the game after a script that could not be played through: as ShutDown ends it, with the status.
[[noreturn]] void EndGame(int status) {
  // Called from the playing script itself: it is not taken down on the way out.
  (void)playback.release();
  FreeBitmaps();
  platformInUse->CloseMainWindow();
  std::exit(status);
}

size_t Playback::FirstLineToCome() const {
  size_t line = next_;
  while (line < lines_.size() && IsScriptLineSkipped(lines_[line])) ++line;
  return std::min(line + 1, lines_.size());
}

void Playback::TellLine(size_t number) {
  ShowPlayingLine("Playing " + QFileInfo(file_).fileName().toStdString() + ": line " + std::to_string(number) + " of " +
                  std::to_string(lines_.size()) + " - Escape stops");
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
  platform_.SeedRandom(ClockSeed());
  if (report_) {
    std::printf("replay stopped: %lld lines\n", static_cast<long long>(played_));
    std::fflush(stdout);
  }
  // The table is the player's as it stands.
  QTimer::singleShot(0, [] { playback.reset(); });
}

bool Playback::AnswerDialogs() {
  // A table message (refused bet, out of cash): read, then OK, as the player would.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    if (shown_ != box) {
      shown_ = box;
      answerStage_ = 0;
      clock_.restart();
    }
    if (answerStage_ == 0 && Waited(pace_)) {
      if (QAbstractButton* ok = box->buttons().value(0)) ok->click();
      answerStage_ = 2;
      clock_.restart();
    }
    return true;
  }
  for (int dialog : {kWinnerDialog, kBetDialog}) {
    QWidget* window = platform_.DialogWindow(dialog);
    if (window == nullptr || !window->isVisible()) continue;
    if (shown_ != window) {
      shown_ = window;
      answerStage_ = 0;
      clock_.restart();
    }
    // The bet dialog asked again for the same line (back after a refusal, or OK greyed by an answer that
    // is no amount): the script has no other answer and leaves it with Escape, as zandek-sim does.
    if (dialog == kBetDialog && betAnswered_ && (answerStage_ == 0 || (answerStage_ == 2 && Waited(pace_)))) {
      QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      answerStage_ = 3;
      clock_.restart();
      return true;
    }
    // First the answer is set where the player sees it, then OK is pressed.
    if (answerStage_ == 0 && Waited(pace_ / 2)) {
      if (dialog == kWinnerDialog) {
        int32_t choice = standingChoice_;
        if (!nextChoices_.empty()) {
          choice = nextChoices_.front();
          nextChoices_.pop_front();
        }
        if (auto* radio = qobject_cast<QAbstractButton*>(platform_.Control(kWinnerDialog, choice))) radio->click();
      } else {
        platform_.SetControlText(kBetDialog, kBetAmount, amount_);
        platform_.SetCheck(kBetDialog, kBetTakeBack, takeBack_);
        betAnswered_ = true;
      }
      answerStage_ = 1;
      clock_.restart();
    } else if (answerStage_ == 1 && Waited(pace_ / 2)) {
      if (auto* ok =
              qobject_cast<QAbstractButton*>(platform_.Control(dialog, dialog == kWinnerDialog ? kWinnerOk : kBetOk)))
        ok->click();
      answerStage_ = 2;
      clock_.restart();
    }
    return true;
  }
  return false;
}

void Playback::ClickTable(int x, int y) {
  QWidget* table = platform_.Table();
  const QPointF local(x, y), global = table->mapToGlobal(QPoint(x, y));
  QCursor::setPos(global.toPoint());
  auto* press =
      new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  auto* release =
      new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::postEvent(table, press);
  QCoreApplication::postEvent(table, release);
}

void Playback::RunLine(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::Config:
      ApplyScriptConfig(c, true);
      SetWorkingMark();
      break;
    case ScriptCommand::Click:
      ClickTable(int(c.a), int(c.b));
      break;
    case ScriptCommand::Menu: {
      amount_ = c.amount;
      takeBack_ = c.takeBack;
      betAnswered_ = false;
      // A greyed item cannot be chosen: the line does nothing.
      if (QAction* action = platform_.MenuAction(int(c.a)); action != nullptr && action->isEnabled()) action->trigger();
      break;
    }
    case ScriptCommand::Roll: {
      const uint32_t seed = SeedForFaces(int(c.a), int(c.b), seedFrom_);
      seedFrom_ = seed + 1;  // the tumbling frames differ from roll to roll
      platform_.SeedRandom(seed);
      if (QAction* roll = platform_.MenuAction(kMenuRoll)) roll->trigger();
      break;
    }
    case ScriptCommand::Winner:
      nextChoices_.assign(c.choices.begin(), c.choices.end() - 1);
      standingChoice_ = c.choices.back();
      break;
  }
}

void Playback::Tick() {
  if (AnswerDialogs()) return;
  // The next line only once the game waits for the player: a line given while it is still busy with
  // the last one (a click being taken, a roll settling) could be dropped by the dialog it brings up.
  if (!platform_.AwaitsInput() || !Waited(pace_)) return;
  // The table waits for the player: the next line.
  while (next_ < lines_.size() && IsScriptLineSkipped(lines_[next_])) ++next_;
  if (next_ == lines_.size()) {
    Finish();
    return;
  }
  const size_t number = next_ + 1;
  ScriptCommand command;
  std::string error;
  if (!ParseScriptLine(TrimScriptLine(lines_[next_]), command, error)) {
    Stop(number, error);
    return;
  }
  ++next_;
  ++played_;
  TellLine(number);
  RunLine(command);
  clock_.restart();
}

void Playback::Finish() {
  timer_.stop();
  if (pace_ == 0) platform_.SetInstantTones(false);
  platform_.SeedRandom(ClockSeed());  // the player's own dice again
  if (report_) {
    std::printf("replay done: %lld lines\n", static_cast<long long>(played_));
    std::fflush(stdout);
  }
  const bool quit = end_ == ReplayEnd::Quit;
  QTimer::singleShot(0, [quit] {
    playback.reset();
    if (quit) platformInUse->MainWindow()->close();  // the game ends as when the player closes it
  });
}

void Playback::Stop(size_t line, const std::string& what) {
  timer_.stop();
  if (pace_ == 0) platform_.SetInstantTones(false);
  platform_.SeedRandom(ClockSeed());
  const QString text = QStringLiteral("Line %1 of %2: %3\n\nThe table is yours as it stands.")
                           .arg(line)
                           .arg(QFileInfo(file_).fileName(), QString::fromStdString(what));
  std::fprintf(stderr, "zandek: %s: line %zu: %s\n", qPrintable(file_), line, what.c_str());
  if (end_ == ReplayEnd::Quit) EndGame(2);
  QTimer::singleShot(0, [text] {
    QMessageBox::warning(platformInUse->MainWindow(), QStringLiteral("Play Session"), text);
    playback.reset();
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
  QMessageBox::warning(platformInUse->MainWindow(), QStringLiteral("Play Session"), shown);
  return false;
}

}  // namespace

bool PlaySessionFile(const QString& file, bool report, ReplayEnd end) {
  const std::string path = QFile::encodeName(file).toStdString();
  const QString name = QFileInfo(file).fileName();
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
  std::ifstream in;
  if (why.empty()) {
    in.open(path, std::ios::binary);
    if (!in) why = std::strerror(errno);
  }
  if (!why.empty())
    return RefuseScript(end, "cannot read " + file.toStdString() + ": " + why,
                        QStringLiteral("%1 cannot be read: %2").arg(file, QString::fromStdString(why)));
  // The session's one script reader, with zandek-sim replay's limits and words. Skipped lines are kept
  // empty, for the numbers of the lines after them.
  ScriptLineReader reader(in);
  std::vector<std::string> lines;
  std::string line, fault;
  for (;;) {
    const ScriptLineReader::Result read = reader.Next(line, fault);
    if (read == ScriptLineReader::End) break;
    if (read == ScriptLineReader::Fault) {
      const QString text = QStringLiteral("Line %1 of %2: %3\n\nNothing of it was played.")
                               .arg(reader.LineNumber())
                               .arg(name, QString::fromStdString(fault));
      return RefuseScript(end, file.toStdString() + ": line " + std::to_string(reader.LineNumber()) + ": " + fault,
                          text);
    }
    lines.push_back(IsScriptLineSkipped(line) ? std::string() : TrimScriptLine(line));
  }
  playback = std::make_unique<Playback>(*platformInUse, file, std::move(lines), report, end);
  return true;
}

void UnwireSession() {
  playback.reset();
  delete historyWindow;
  historyWindow = nullptr;
  HistoryWindowClosed();
  RemoveSession();
  CurrentTable().StopListening(&historyWindow);
  SetHistoryWindowOpener(nullptr);
  for (int item : {kMenuHistory, kMenuSaveSessionAs, kMenuPlaySession}) InstallMenuCommand(item, nullptr);
  platformInUse = nullptr;
}

bool SessionPlaying() {
  return playback != nullptr;
}

void WireSession(QtPlatform& platform) {
  platformInUse = &platform;
  InstallSession();
  // After the session has kept each settled roll: the table's line and the History window.
  TableListeners& l = CurrentTable().listeners;
  l.rollSettled.push_back({&historyWindow, ShowSettledRoll});
  l.betNoted.push_back({&historyWindow, ShowBetNote});       // what the table did with an offer, on the same line
  l.repainted.push_back({&historyWindow, DrawRollSummary});  // a repaint of the window wipes the line: drawn again
  SetHistoryWindowOpener(OpenHistory);
  InstallMenuCommand(kMenuHistory, OpenHistoryCommand);
  InstallMenuCommand(kMenuSaveSessionAs, SaveSessionAs);
  InstallMenuCommand(kMenuPlaySession, PlaySession);
}
