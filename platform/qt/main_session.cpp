// The session in the window: History beside the table, Save Session As, Play Session and --replay.
#include "platform/qt/main_session.h"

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
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "betting/betting.h"
#include "display/display.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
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
    // Beside the table, where the window system allows.
    if (QMainWindow* main = platformInUse->MainWindow()) historyWindow->move(main->frameGeometry().topRight());
  }
  historyWindow->show();
  historyWindow->raise();
}

void SaveSessionAs() {
  QWidget* parent = platformInUse->MainWindow();
  const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Save Session As"), DefaultSessionFileName(),
                                                    QStringLiteral("Session scripts (*.zsession);;All files (*)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  std::string error;
  if (!SaveSessionFile(file, &error))
    QMessageBox::warning(parent, QStringLiteral("Save Session As"),
                         QStringLiteral("The session could not be saved:\n") + QString::fromStdString(error));
}

void PlaySession() {
  QWidget* parent = platformInUse->MainWindow();
  const QString file = QFileDialog::getOpenFileName(
      parent, QStringLiteral("Play Session"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
      QStringLiteral("Session scripts (*.zsession);;All files (*)"), nullptr, QFileDialog::DontUseNativeDialog);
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
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(std::max(10, pace_ / 4));
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
    clock_.start();
  }

 private:
  void Tick();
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
  FreeBitmaps();
  platformInUse->CloseMainWindow();
  std::exit(status);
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
  if (!platform_.MainWindowTakesInput() || !Waited(pace_)) return;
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
  RunLine(command);
  clock_.restart();
}

void Playback::Finish() {
  timer_.stop();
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

QString DefaultSessionFileName() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(QStringLiteral("zandek-session-") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")) +
                               QStringLiteral(".zsession"));
}

bool SaveSessionFile(const QString& file, std::string* error) {
  const std::string text = SessionScriptText(QDateTime::currentDateTime().toString(Qt::ISODate).toStdString());
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
      !out.commit()) {
    if (error != nullptr) *error = out.errorString().toStdString();
    return false;
  }
  return true;
}

bool PlaySessionFile(const QString& file, bool report, ReplayEnd end) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "zandek: cannot read %s: %s\n", qPrintable(file), qPrintable(in.errorString()));
    if (end == ReplayEnd::Quit) EndGame(2);
    QMessageBox::warning(platformInUse->MainWindow(), QStringLiteral("Play Session"),
                         QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString()));
    return false;
  }
  std::vector<std::string> lines;
  while (!in.atEnd()) {
    QByteArray line = in.readLine(64 * 1024 + 1);
    if (line.endsWith('\n')) line.chop(1);
    lines.emplace_back(line.constData(), size_t(line.size()));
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
  sessionRollListener = nullptr;
  betNoteListener = nullptr;
  tableRepaintHook = nullptr;
  historyWindowOpener = nullptr;
  for (int item : {kMenuHistory, kMenuSaveSessionAs, kMenuPlaySession}) InstallMenuCommand(item, nullptr);
  platformInUse = nullptr;
}

bool SessionPlaying() {
  return playback != nullptr;
}

void WireSession(QtPlatform& platform) {
  platformInUse = &platform;
  InstallSession();
  sessionRollListener = ShowSettledRoll;
  betNoteListener = ShowBetNote;       // what the table did with an offer, on the same line
  tableRepaintHook = DrawRollSummary;  // a repaint of the window wipes the line: it is drawn again
  historyWindowOpener = OpenHistory;
  InstallMenuCommand(kMenuHistory, OpenHistoryCommand);
  InstallMenuCommand(kMenuSaveSessionAs, SaveSessionAs);
  InstallMenuCommand(kMenuPlaySession, PlaySession);
}
