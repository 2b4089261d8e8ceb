// The session in the real window: a played session saved as a script replays to the window's state,
// a script played in the window ends there too, and the History window and summary line as shown.
#include "session/session.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/main_journal.h"
#include "app/main_session.h"
#include "betting/betting.h"
#include "display/display.h"
#include "display/resets.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "platform/common/atomic_file.h"
#include "runner/headless_game.h"
#include "session/history_view.h"
#include "session/play_time.h"
#include "session/record.h"
#include "session/script_writer.h"
#include "settlement/settlement.h"
#include "shell/shell.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/table_state.h"

namespace {

// The window's table as zandek-sim's JSON lines give it (without what only one line's command showed).
std::string WindowState() {
  return TableStateJson();
}

// The last JSON line of `zandek-sim replay FILE`, as WindowState gives it.
std::string ReplayedState(const QString& file, int* lines = nullptr) {
  QProcess sim;
  sim.start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"), {QStringLiteral("replay"), file});
  if (!sim.waitForFinished(60000) || sim.exitCode() != 0)
    return "zandek-sim failed: " + sim.readAllStandardError().toStdString();
  const QList<QByteArray> out = sim.readAllStandardOutput().trimmed().split('\n');
  if (lines != nullptr) *lines = int(out.size());
  nlohmann::json j = nlohmann::json::parse(out.back().toStdString());
  for (const char* key : {"line", "cmd", "winners", "messages"}) j.erase(key);
  return j.dump();
}

class SessionE2E : public E2ETest {
 protected:
  void SetUp() override {
    E2ETest::SetUp();
    // These tests are about where the money ends, not about the pace: the dice land at once (their
    // frames still drawn) and a script in the window plays each line as soon as the table takes it.
    platform->SetInstantTones(true);
    WireSession(*platform);
    OpenGame();
    TellTableEvent(TableEvent::Opened);  // as StartUp does before its main loop
    folder = std::make_unique<QTemporaryDir>();
  }
  void TearDown() override {
    answerer.stop();
    UnwireSession();
    E2ETest::TearDown();
  }

  // Answers whatever the game asks while the steps play: winner and bet dialogs, the configuration
  // dialog, table messages and the file dialog of Save Session As, each the random player's way.
  // With `onlyFiles`, the game's own dialogs are left to a script playing in the window.
  void AnswerEverything(uint32_t seed, bool onlyFiles = false) {
    random.seed(seed);
    onlyFiles_ = onlyFiles;
    QObject::connect(&answerer, &QTimer::timeout, [this] { Answer(); });
    answerer.start(2);
  }
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      // The dialog may still be filling in its folder, which can put the default name back: the
      // answer is given once the dialog holds the file asked for.
      files->selectFile(savedFile);
      if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(savedFile);
      if (files->selectedFiles().value(0) == savedFile) static_cast<QDialog*>(files)->accept();
      return;
    }
    if (onlyFiles_) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (!box->buttons().isEmpty()) QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
      return;
    }
    auto shown = [this](int dialog) {
      QWidget* w = platform->DialogWindow(dialog);
      return w != nullptr && w->isVisible() && w->isActiveWindow();
    };
    auto click = [this](int dialog, int id) {
      if (auto* b = qobject_cast<QAbstractButton*>(platform->Control(dialog, id))) QTest::mouseClick(b, Qt::LeftButton);
    };
    if (shown(2)) {
      click(2, 101 + int(random() % 3));
      click(2, 105);
    } else if (shown(12)) {
      // Back after a refusal, the amount selected: the player gives up with Escape.
      if (auto* field = qobject_cast<QLineEdit*>(platform->Control(12, 101));
          field != nullptr && field->hasSelectedText()) {
        QTest::keyClick(field, Qt::Key_Escape);
        return;
      }
      platform->SetControlText(12, 101, std::to_string(random() % 40));
      platform->SetCheck(12, 107, random() % 6 == 0);
      click(12, 105);
    } else if (shown(9)) {
      click(9, 101 + int(random() % 3));        // starting cash
      click(9, 109 + int(random() % 4));        // minimum bet
      click(9, random() % 4 == 0 ? 119 : 117);  // Cancel now and then, else Use
    }
  }

  // A menu item chosen as the player would, once the game waits for input. A greyed item is passed
  // over as the player would pass it over, unless the step needs it (then the test fails at once).
  void Choose(int item, bool needed = false) {
    QtPlatform* p = platform.get();
    Give("choose menu item " + std::to_string(item), [p, item, needed] {
      QAction* a = p->MenuAction(item);
      ASSERT_NE(a, nullptr) << "no menu item " << item;
      if (needed) {
        ASSERT_TRUE(a->isEnabled()) << "menu item " << item << " is greyed";
      }
      if (a->isEnabled()) a->trigger();
    });
  }

  void SaveSessionTo(const QString& file) {
    savedFile = file;
    Choose(kMenuSaveSessionAs, true);
    WaitUntil("the script is saved", [file] { return QFile::exists(file); });
  }

  static void Write(const QString& path, const std::string& text) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.data(), qint64(text.size()));
  }

  ScopedEnv pace{"ZANDEK_REPLAY_PACE_MS", "0"};
  std::unique_ptr<QTemporaryDir> folder;
  QString savedFile;
  QTimer answerer;
  std::mt19937 random;
  bool onlyFiles_ = false;
};

TEST_F(SessionE2E, ASessionSavedFromTheWindowReplaysToItsState) {
  AnswerEverything(5);
  std::mt19937 r(42);
  const QPoint rack[] = {kReset, kChip1, kChip5, kChip25, kChip100};
  const int bets[] = {17, 18, 19, 20, 22, 23, 26, 30, 31, 36, 37, 41, 43, 44, 47, 48, 50, 51, 54, 56};
  for (int e = 0; e < 300; ++e) {
    const int kind = int(r() % 100);
    if (kind < 15) {
      ClickTable(rack[r() % 5]);
    } else if (kind < 35) {
      const BetArea& a = betAreaTable[r() % kAreaRows];
      ClickTable((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
    } else if (kind < 55) {
      Choose(bets[r() % (sizeof bets / sizeof bets[0])]);
    } else if (kind < 93) {
      RollTo(int(r() % 6), int(r() % 6));
    } else if (kind < 98) {
      Choose(12 + int(r() % 3));  // All Bets Off, All Bets Down, Bets Work on Come
    } else {
      Choose(kMenuConfigure);
    }
  }
  const QString file = folder->filePath(QStringLiteral("played.zsession"));
  SaveSessionTo(file);
  CloseMainWindow();
  Play();

  EXPECT_EQ(ReplayedState(file), WindowState());
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readLine().startsWith("# ZANDEK! version 1.02 session script, saved "));
}

// A session played partly at the classic table and then at a casino table (chosen as Table Rules chooses
// it: a new game there), saved, replays to the same cash and bets: the script names the table in full.
TEST_F(SessionE2E, ASessionAtACasinoTableReplaysToItsState) {
  AnswerEverything(7);
  std::mt19937 r(35);
  const QPoint rack[] = {kReset, kChip1, kChip5, kChip25, kChip100};
  const int bets[] = {17, 18, 19, 20, 22, 23, 26, 30, 31, 33, 36, 37, 41, 43, 44, 47, 48, 50, 51, 54, 56};
  for (int e = 0; e < 240; ++e) {
    if (e == 60)
      Give("choose the Strip table", [] {
        std::string why;
        ASSERT_TRUE(ChooseTableRules("strip", why)) << why;
      });
    const int kind = int(r() % 100);
    if (kind < 15) {
      ClickTable(rack[r() % 5]);
    } else if (kind < 35) {
      const BetArea& a = betAreaTable[r() % kAreaRows];
      ClickTable((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
    } else if (kind < 55) {
      Choose(bets[r() % (sizeof bets / sizeof bets[0])]);
    } else {
      RollTo(int(r() % 6), int(r() % 6));
    }
  }
  const QString file = folder->filePath(QStringLiteral("strip.zsession"));
  SaveSessionTo(file);
  CloseMainWindow();
  Play();

  EXPECT_EQ(Rules().name, "Strip 3-4-5x");
  EXPECT_EQ(ReplayedState(file), WindowState());
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("\ntable name = Strip 3-4-5x | odds = 3-4-5 | "));
  CurrentTable().rules = ClassicRules();
}

// Save Session As over an old script on a full disk keeps the old script and says so; a new file is not
// left behind empty.
TEST_F(SessionE2E, SaveSessionAsOnAFullDiskKeepsTheOldFileAndSaysSo) {
  AnswerEverything(7, true);
  const QString file = folder->filePath(QStringLiteral("old.zsession"));
  const QByteArray old = "# ZANDEK! version 1.02 session script\nroll 3 4\n";
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(old);
  }
  SetFileWriteCall([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  auto error = std::make_shared<std::string>();
  auto saved = std::make_shared<bool>(true);
  Do("save over the old file on the full disk", [file, error, saved] { *saved = SaveSessionFile(file, error.get()); });
  // The menu's way, to a new file: the player is told.
  const QString fresh = folder->filePath(QStringLiteral("new.zsession"));
  savedFile = fresh;
  Choose(kMenuSaveSessionAs);
  auto said = std::make_shared<QString>();
  WaitUntil("the failure is told", [said] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return false;
    *said = box->text();
    box->buttons().front()->click();
    return true;
  });
  CloseMainWindow();
  Play();
  SetFileWriteCall(nullptr);

  EXPECT_FALSE(*saved);
  EXPECT_EQ(*error, "The disk is full: the session was not saved; " + file.toStdString() + " is unchanged");
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), old);
  EXPECT_EQ(said->toStdString(),
            "The disk is full: the session was not saved; " + fresh.toStdString() + " was not created");
  EXPECT_EQ(QDir(folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("old.zsession")});
}

// A script played in the window (as zandek --replay plays it) ends where zandek-sim's replay ends,
// including its mixed winner answers, a refused bet and a greyed odds item; then the table is the
// player's: the script saved after it replays the same.
TEST_F(SessionE2E, AScriptPlayedInTheWindowEndsInTheReplaysState) {
  AnswerEverything(6, true);
  const QString script = folder->filePath(QStringLiteral("script.zsession"));
  QFile out(script);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(
      "# a script\nconfig cash=700 minimum=5 odds=3 working=0 sound=0\nmenu 1\nclick 104 430\nclick 200 360\n"
      "click 130 430\nclick 130 430\nclick 200 360\nmenu 47 amount=10\nroll 2 2\nmenu 47 amount=20\n"
      "menu 36 amount=2\nmenu 36 amount=5\nmenu 41 amount=5\nwinner parlay takedown\nroll 5 6\n"
      "menu 14\nmenu 22 amount=12\nroll 3 1\nwinner same\nroll 6 1\n");
  out.close();
  QtPlatform* p = platform.get();
  Do("play the script", [script] { ASSERT_TRUE(PlaySessionFile(script, true)); });
  WaitUntil("the script has played", [] { return !SessionPlaying(); });
  const QString saved = folder->filePath(QStringLiteral("after.zsession"));
  SaveSessionTo(saved);
  CloseMainWindow();
  Play();
  (void)p;
  int lines = 0;
  EXPECT_EQ(ReplayedState(script, &lines), WindowState());
  EXPECT_EQ(lines, 20);
  EXPECT_EQ(ReplayedState(saved), WindowState());
}

// A session recorded with All Bets Off turned on ends where zandek-sim's replay ends it when the window plays
// it with the switch on and with it off: the table starts the script from the replay's start. While the
// switch is on, the line under the status line says so after each roll.
TEST_F(SessionE2E, AScriptRecordedWithAllBetsOffEndsInTheReplaysStateWhateverTheSwitch) {
  AnswerEverything(6, true);
  ClickTable(kChip5);
  ClickTable(kPassLine);
  ClickTable(kField);
  Choose(kMenuAllBetsOff, true);
  RollTo(2, 3);
  RollTo(0, 0);
  Do("nothing settled, and the line says why", [] {
    EXPECT_EQ(game.cash, 990);
    EXPECT_EQ(game.passLineBet + game.fieldBet, 10);
    EXPECT_EQ(TableLine(), "All bets are off");
  });
  const QString recorded = folder->filePath(QStringLiteral("all-bets-off.zsession"));
  SaveSessionTo(recorded);
  const struct {
    const char* switchAt;
    bool on;
  } plays[] = {{"on", true}, {"off", false}};
  for (const auto& play : plays) {
    WaitUntil("the table waits", [this] { return platform->AwaitsInput(); });
    Do(std::string("All Bets Off ") + play.switchAt, [this, play] {
      if ((game.allBetsOff == 1) != play.on) platform->MenuAction(kMenuAllBetsOff)->trigger();
    });
    WaitUntil(std::string("the switch ") + play.switchAt, [play] { return (game.allBetsOff == 1) == play.on; });
    Do("play the script", [recorded] { ASSERT_TRUE(PlaySessionFile(recorded, false)); });
    WaitUntil("the script has played", [] { return !SessionPlaying(); });
    Do("the replay's end", [recorded, play] {
      EXPECT_EQ(WindowState(), ReplayedState(recorded)) << "played with the switch " << play.switchAt;
      EXPECT_EQ(game.allBetsOff, 1);
    });
  }
  CloseMainWindow();
  Play();
}

// Play Session says that the script replaces the game in play before it does: Cancel leaves the table as it
// stands, OK plays the script.
TEST_F(SessionE2E, PlaySessionSaysItStartsANewGameBeforeItPlays) {
  AnswerEverything(6, true);
  savedFile = folder->filePath(QStringLiteral("short.zsession"));
  {
    QFile out(savedFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("config cash=300\nmenu 1\n");
  }
  ClickTable(kChip5);
  ClickTable(kField);
  for (const bool play : {false, true}) {
    Choose(kMenuPlaySession, true);
    When(
        "the question",
        [] {
          return ShownMessageBox() != nullptr && ShownMessageBox()->windowTitle() == QStringLiteral("Play Session");
        },
        [play] {
          QMessageBox* box = ShownMessageBox();
          EXPECT_NE(box->text().indexOf(QStringLiteral("short.zsession plays from a new game")), -1)
              << box->text().toStdString();
          EXPECT_NE(box->text().indexOf(QStringLiteral("kept in Recent Sessions")), -1);
          box->button(play ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
    WaitUntil("done with it", [] { return ShownMessageBox() == nullptr && !SessionPlaying(); });
    Do(play ? "the script played" : "the table as it stood", [play] {
      EXPECT_EQ(game.fieldBet, play ? 0 : 5);
      EXPECT_EQ(game.cash, play ? 300 : 995);
    });
  }
  CloseMainWindow();
  Play();
}

// A line the script reader refuses midway (a comment past the line limit, with a bet in its tail) stops
// the script as zandek-sim stops: the lines before it have played, the rest has not, and the message
// gives the reader's words for that line.
TEST_F(SessionE2E, APlayingScriptStopsAtALineTheReaderRefuses) {
  AnswerEverything(6, true);
  const QString script = folder->filePath(QStringLiteral("refused.zsession"));
  QFile out(script);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  const std::string text = "config cash=700 minimum=5\nmenu 1\nmenu 17 amount=10\nroll 4 4\n#" +
                           std::string(65536, ' ') + "menu 18 amount=500\nroll 3 4\n";
  out.write(text.data(), qint64(text.size()));
  out.close();
  Do("play the script", [script] { ASSERT_TRUE(PlaySessionFile(script, false)); });
  When(
      "the script's message",
      [] {
        QMessageBox* box = ShownMessageBox();
        return box != nullptr && box->windowTitle() == QStringLiteral("Play Session");
      },
      [] {
        QMessageBox* box = ShownMessageBox();
        EXPECT_EQ(box->text().toStdString(),
                  "Line 5 of refused.zsession: longer than 65536 bytes\n\nThe table is yours as it stands.");
        EXPECT_EQ(game.passLineBet, 10);
        EXPECT_EQ(game.point, 8);
        EXPECT_EQ(game.cash, 690);
        box->buttons().front()->click();
      });
  WaitUntil("the script has stopped", [] { return !SessionPlaying() && ShownMessageBox() == nullptr; });
  Do("the table after it", [] {
    EXPECT_EQ(game.passLineBet, 10) << "no line after the refused one played";
    EXPECT_EQ(game.diceTotal, 8);
  });
  CloseMainWindow();
  Play();
}

// Both programs read a click's numbers alike: a point as far off as a pointer reaches plays in the window
// as in zandek-sim (the rack from its top edge down, a table click off to the side takes nothing), and
// one beyond is refused by both at its line.
TEST_F(SessionE2E, ClickNumbersReadAlikeInTheWindowAndTheSimulator) {
  AnswerEverything(8, true);
  const QString script = folder->filePath(QStringLiteral("far.zsession"));
  Write(script,
        "click 178 32767\nclick -32768 300\nclick 32767 -32768\nclick 200 360\nclick 104 479\nclick 178 2147483647\n"
        "click 300 300\n");
  Do("play the script", [script] { ASSERT_TRUE(PlaySessionFile(script, false)); });
  When(
      "the script's message",
      [] {
        QMessageBox* box = ShownMessageBox();
        return box != nullptr && box->windowTitle() == QStringLiteral("Play Session");
      },
      [] {
        EXPECT_EQ(ShownMessageBox()->text().toStdString(),
                  "Line 6 of far.zsession: click point out of range (-32768 to 32767)\n\nThe table is yours as it "
                  "stands.");
        ShownMessageBox()->buttons().front()->click();
      });
  WaitUntil("the script has stopped", [] { return !SessionPlaying() && ShownMessageBox() == nullptr; });
  CloseMainWindow();
  Play();
  EXPECT_EQ(game.passLineBet, 100);
  EXPECT_EQ(game.rackAmount, 101);
  QProcess sim;
  sim.start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"), {QStringLiteral("replay"), script});
  ASSERT_TRUE(sim.waitForFinished(60000));
  EXPECT_EQ(sim.exitCode(), 2);
  EXPECT_EQ(sim.readAllStandardError().toStdString(),
            "zandek-sim: line 6: click point out of range (-32768 to 32767)\n");
  const QList<QByteArray> out = sim.readAllStandardOutput().trimmed().split('\n');
  ASSERT_EQ(out.size(), 5);
  nlohmann::json last = nlohmann::json::parse(out.back().toStdString());
  for (const char* key : {"line", "cmd", "winners", "messages"}) last.erase(key);
  EXPECT_EQ(last.dump(), WindowState());
}

// With no documents folder, Save Session As and Play Session open in the home folder, with nothing but
// a file's name in the name box.
TEST_F(SessionE2E, WithoutADocumentsFolderTheSessionDialogsOpenAtHome) {
  QTemporaryDir home;
  ScopedEnv homeVariable{"HOME", home.path().toStdString()};
  ScopedEnv config{"XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toStdString()};
  const QString homePath = QDir(home.path()).canonicalPath();
  EXPECT_EQ(QDir(SessionFolder()).canonicalPath(), homePath);
  EXPECT_EQ(QFileInfo(DefaultSessionFileName()).dir().canonicalPath(), homePath)
      << DefaultSessionFileName().toStdString();
  Choose(kMenuPlaySession, true);
  auto dialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
  When(
      "Play Session's file dialog", [dialog] { return dialog() != nullptr && dialog()->isVisible(); },
      [dialog, homePath] {
        QFileDialog* files = dialog();
        EXPECT_EQ(QDir(files->directory().absolutePath()).canonicalPath(), homePath);
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
          EXPECT_EQ(name->text().toStdString(), "");
        }
        files->reject();
      });
  WaitUntil("the dialog gone", [dialog] { return dialog() == nullptr; });
  CloseMainWindow();
  Play();
}

// While a script plays the window the table is the script's: the player's clicks, right button and
// keys change nothing, and the line under the status line says how far it is.
TEST_F(SessionE2E, APlayingScriptRefusesThePlayersClicksAndBets) {
  AnswerEverything(6, true);
  ScopedEnv slow{"ZANDEK_REPLAY_PACE_MS", "40"};
  const QString script = folder->filePath(QStringLiteral("script.zsession"));
  QFile out(script);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  std::string text = "config cash=700 minimum=5 odds=3 working=0 sound=0\nmenu 1\nclick 104 430\nclick 200 360\n";
  for (int i = 0; i < 12; ++i) text += "menu 36 amount=10\nroll 1 2\n";
  out.write(text.c_str());
  out.close();
  QtPlatform* p = platform.get();
  Do("play the script", [script] { ASSERT_TRUE(PlaySessionFile(script, false)); });
  When(
      "the script plays", [] { return SessionPlaying() && RollsPlayed() > 0; },
      [] {
        const std::string line = TableLine();
        const std::string head = "Playing script.zsession: line ", tail = " of 28 - Escape stops";
        ASSERT_EQ(line.substr(0, head.size()), head) << line;
        ASSERT_GE(line.size(), head.size() + tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
      });
  // The player puts $15 in the rack and clicks the Field, rolls with the right button and with Space.
  ClickTable(kChip5);
  ClickTable(kChip5);
  ClickTable(kChip5);
  ClickTable(kField);
  RollTo(3, 3);
  Give("Space", [p] { QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Space); });
  When(
      "the player is done", [] { return true; },
      [] { EXPECT_TRUE(SessionPlaying()) << "the script ended before the player's clicks: nothing was tried"; });
  WaitUntil("the script has played", [] { return !SessionPlaying(); });
  When(
      "the table is the player's", [] { return true; },
      [] { EXPECT_EQ(TableLine().rfind("Playing", 0), std::string::npos) << TableLine(); });
  CloseMainWindow();
  Play();
  int lines = 0;
  EXPECT_EQ(ReplayedState(script, &lines), WindowState());
  EXPECT_EQ(lines, 28);
}

// Escape stops a playing script where it is: no line after it plays, and the table takes the player's
// roll at once.
TEST_F(SessionE2E, EscapeStopsAPlayingScriptLeavingTheTable) {
  AnswerEverything(6, true);
  ScopedEnv slow{"ZANDEK_REPLAY_PACE_MS", "20"};
  const QString script = folder->filePath(QStringLiteral("long.zsession"));
  QFile out(script);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  std::string text = "config cash=700 minimum=5 odds=3 working=0 sound=0\nmenu 1\n";
  for (int i = 0; i < 400; ++i) text += "roll 1 2\n";
  out.write(text.c_str());
  out.close();
  QtPlatform* p = platform.get();
  int64_t rolls = 0;
  Do("play the script", [script] { ASSERT_TRUE(PlaySessionFile(script, false)); });
  WaitUntil("a few rolls played", [] { return RollsPlayed() >= 3; });
  When(
      "playing", [] { return SessionPlaying(); },
      [] {
        // The script's lines counted before it plays: 402 of them.
        const std::string line = TableLine();
        EXPECT_EQ(line.rfind("Playing long.zsession: line ", 0), 0u) << line;
        EXPECT_NE(line.find(" of 402 - Escape stops"), std::string::npos) << line;
      });
  Give("Escape", [p] { QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Escape); });
  WaitUntil("the script has stopped", [] { return !SessionPlaying(); });
  When(
      "stopped", [] { return true; },
      [&rolls] {
        rolls = RollsPlayed();
        EXPECT_LT(rolls, 400);
        EXPECT_EQ(TableLine().rfind("Playing", 0), std::string::npos) << TableLine();
      });
  RollTo(5, 5);  // faces 6 and 6
  When(
      "the player's roll", [&rolls] { return RollsPlayed() == rolls + 1; },
      [] { EXPECT_EQ(game.diceTotal, 12) << "the player's own dice, and no line of the script after Escape"; });
  CloseMainWindow();
  Play();
}

}  // namespace

namespace {

// A roll as a script's `roll D1 D2` makes it, without the tumbling frames: the faces, the count, the
// settlement (its winner dialogs answered by the answerer).
void SettleFaces(int face1, int face2) {
  game.die1 = uint8_t(face1 - 1);
  game.die2 = uint8_t(face2 - 1);
  game.diceTotal = face1 + face2;
  ++game.rollCounts[game.diceTotal - 2];
  SettleRoll();
}

// Keeps a pass line, odds behind it, a place 6 and a field bet on the table, as a steady player would,
// and a Don't Pass bet to hedge the line.
void KeepBetsUp() {
  auto bet = [](int32_t& slot, int32_t amount) {
    if (slot == 0 && game.cash >= amount) {
      slot = amount;
      game.cash -= amount;
    }
  };
  if (game.point == 0) bet(game.passLineBet, 10);
  if (game.point == 0) bet(game.dontPassBet, 5);
  if (game.point != 0 && game.passLineBet != 0) bet(game.passLineOddsBet, 20);
  bet(game.placeBet6, 12);
  bet(game.fieldBet, 5);
  RepaintTable();
  DrawStatusLine();
}

QWidget* HistoryWindowShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == QStringLiteral("ZANDEK! History")) return w;
  return nullptr;
}

// Where the pictures go when the docs are made (docs/make_pictures.sh), else nowhere.
void SaveDocPicture(const QImage& image, const char* name) {
  const char* folder = std::getenv("ZANDEK_DOC_PICTURES");
  if (folder == nullptr || folder[0] == '\0') return;
  image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
}

}  // namespace

// After a hundred seeded rolls ending in a seven-out, the table says what the roll did under its
// status line, and the History window lists the rolls newest first beside its chart.
TEST_F(SessionE2E, HistoryAndSummaryAfterAHundredSeededRolls) {
  AnswerEverything(8);
  QtPlatform* p = platform.get();
  Do("a hundred seeded rolls", [] {
    std::mt19937 r(2026);
    for (int i = 0; i < 99; ++i) {
      KeepBetsUp();
      SettleFaces(1 + int(r() % 6), 1 + int(r() % 6));
    }
    if (game.point == 0) {
      KeepBetsUp();
      SettleFaces(3, 3);  // a point, so that the last roll can end it
    }
    KeepBetsUp();
    SettleFaces(4, 3);
  });
  Choose(kMenuHistory);
  WaitUntil("the History window is shown", [] { return HistoryWindowShown() != nullptr; });
  Do("look at both", [this, p] {
    QWidget* history = HistoryWindowShown();
    ASSERT_NE(history, nullptr);
    const RollRecord& last = sessionRecord.recent.back();
    EXPECT_EQ(last.outcome, RollOutcome::SevenOut);
    EXPECT_EQ(RollLine(last).rfind("Seven out: ", 0), 0u) << RollLine(last);
    // The summary's letters stand on the rail under the status line.
    const QImage table = p->Backing();
    int dark = 0;
    for (int x = kSummaryX; x < kSummaryX + 120; ++x)
      for (int y = kSummaryY; y < kSummaryY + 14; ++y) dark += qGray(table.pixel(x, y)) < 40 ? 1 : 0;
    EXPECT_GT(dark, 40);
    // The chart's line and the newest roll's dice (a four and a three) are drawn.
    const QImage shown = history->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int line = 0;
    for (int x = 300; x < 590; ++x)
      for (int y = 58; y < 238; ++y) line += shown.pixel(x, y) == qRgb(0, 0, 192) ? 1 : 0;
    EXPECT_GT(line, 100);
    int pips = 0;
    for (int x = 8; x < 39; ++x)
      for (int y = 60; y < 74; ++y) pips += shown.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(pips, 7 * 4);
    SaveDocPicture(shown, "session-history.png");
    SaveDocPicture(GrabMainWindow(*p), "session-seven-out.png");
  });
  CloseMainWindow();
  Play();
}

// The dark pixels of the line under the status line: its letters.
int SummaryInk(const QImage& table) {
  int dark = 0;
  for (int x = kSummaryX; x < 640; ++x)
    for (int y = kSummaryY; y < kSummaryY + 14; ++y) dark += qGray(table.pixel(x, y)) < 40 ? 1 : 0;
  return dark;
}

// A seven-out's line under the status line stays through a repaint that the window system asks for
// (the window minimised and shown again: the whole table is drawn anew from the clean picture), and a
// new game starts without it.
TEST_F(SessionE2E, TheSummaryLineOutlivesARepaintOfTheWindow) {
  QtPlatform* p = platform.get();
  auto before = std::make_shared<QImage>();
  auto mark = std::make_shared<QRgb>();
  Do("a point, then a seven-out; a mark on the felt; the window minimised and shown again", [p, before, mark] {
    KeepBetsUp();
    SettleFaces(3, 3);
    KeepBetsUp();
    SettleFaces(4, 3);
    DrawDice(game.die1, game.die2);  // as the roll's last frame has them
    ASSERT_EQ(RollLine(sessionRecord.recent.back()).rfind("Seven out: ", 0), 0u);
    *before = p->Backing();
    EXPECT_GT(SummaryInk(*before), 40);
    // The repaint takes the mark away: that is how the test knows it has come.
    p->DrawOnMainWindow();
    p->SetPen(RGB(1, 2, 3));
    p->SetBrush(RGB(1, 2, 3), false);
    p->Rectangle(300, 20, 309, 29);
    *mark = p->Backing().pixel(305, 25);
    p->MainWindow()->showMinimized();
    QCoreApplication::processEvents();
    p->MainWindow()->showNormal();
  });
  WaitUntil("the window's repaint", [p, mark] { return p->Backing().pixel(305, 25) != *mark; });
  Do("the table as it was, the line included",
     [p, before] { EXPECT_EQ(CompareTable(p->Backing(), QPoint(0, 0), *before).Describe(), Difference().Describe()); });
  Do("a new game", [p] {
    NewGame();
    EXPECT_EQ(SummaryInk(p->Backing()), 0);
  });
  CloseMainWindow();
  Play();
}

namespace {

std::string FileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The lines after the first (the heading with its date).
std::string AfterHeading(const std::string& text) {
  const size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

}  // namespace

const std::string kPlayedJournal =
    "# ZANDEK! version 1.02 session script, saved 2026-12-26T08:00:00\n"
    "config cash=700 minimum=5 odds=3 working=0 sound=0\nmenu 1\nclick 130 430\nclick 130 430\n"
    "click 200 360\nroll 2 2\nmenu 47 amount=20\nroll 5 6\nroll 3 3\n";

// The window's session with its journal in a state folder of the test's own.
class JournalE2E : public SessionE2E {
 protected:
  void SetUp() override {
    SessionE2E::SetUp();
    state = folder->filePath(QStringLiteral("state"));
    stateHome = std::make_unique<ScopedEnv>("XDG_STATE_HOME", state.toStdString());
    journal = state + QStringLiteral("/zandek/current.zsession");
    QDir().mkpath(state + QStringLiteral("/zandek"));
  }
  void TearDown() override {
    UnwireJournal();
    stateHome.reset();
    SessionE2E::TearDown();
  }

  // A journal left behind resumes to the table zandek-sim's replay of `played` ends at, with the note.
  void ExpectResumed(const std::string& left, const std::string& note) {
    Write(journal, left);
    const QString expected = folder->filePath(QStringLiteral("expected.zsession"));
    Write(expected, kPlayedJournal);
    AnswerEverything(9, true);
    WireJournal(platform->MainWindow(), false);
    WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
    QtPlatform* p = platform.get();
    const QString file = journal;
    Do("the table the journal left", [p, note, expected, file] {
      EXPECT_EQ(ResumeNote(), note);
      EXPECT_EQ(WindowState(), ReplayedState(expected));
      EXPECT_EQ(sessionRecord.recent.size(), 3u);
      EXPECT_GT(SummaryInk(p->Backing()), 40) << "the note under the status line";
      EXPECT_EQ(AfterHeading(FileText(file)), AfterHeading(kPlayedJournal)) << "the journal goes on from its lines";
      SaveDocPicture(GrabMainWindow(*p), "session-resumed.png");
    });
    RollTo(0, 0);  // a two: kept on disk at once
    WaitUntil("the roll kept", [file] { return FileText(file).find("roll 1 1\n") != std::string::npos; });
    CloseMainWindow();
    Play();
    EXPECT_EQ(ReplayedState(journal), WindowState());
  }

  QString state, journal;
  std::unique_ptr<ScopedEnv> stateHome;
};

// A game's journal, left by an exit or a crash, is played back at the next start to the table it left:
// cash, bets, point, dice and statistics as zandek-sim's replay of it ends, the History's rolls, and the
// note under the status line; the journal goes on from the same lines.
TEST_F(JournalE2E, AJournalResumesToTheTableItLeft) {
  ExpectResumed(kPlayedJournal, "Resumed: 3 rolls, Cash $670");
}

// An evening of `rolls` rolls as the window's session writes it, on a table of its own: pass line, odds,
// place eight and a field bet now and then, a checkpoint due every `every` rolls (0: none).
std::string LongEvening(int rolls, int64_t every) {
  TableSettings settings;
  settings.startingCash = 60000;
  HeadlessGame table(settings, 7);
  InstallSession();
  TellTableEvent(TableEvent::Opened);
  sessionScript.checkpointEvery = every;
  uint32_t dice = 17;
  for (int roll = 0; roll < rolls; ++roll) {
    if (game.passLineBet == 0) table.Menu(kMenuPassLine, "5");
    if (game.point > 0 && game.passLineOddsBet == 0) table.Menu(kMenuFirstOdds, "10");
    if (roll % 3 == 0) table.Menu(kMenuField, "2");
    if (game.placeBet8 == 0) table.Menu(kMenuPlaceEight, "6");
    dice = dice * 1103515245u + 12345u;
    table.Roll(int32_t((dice >> 16) % 6) + 1, int32_t((dice >> 20) % 6) + 1);
    WriteCheckpointWhenDue();
  }
  std::string text = SessionScriptText("2027-01-04T04:00:00");
  RemoveSession();
  return text;
}

// A long evening's journal, cut at its checkpoints as the window keeps it, resumes to the table the whole
// evening ends at, with the History's newest rolls; played on past the next checkpoint, the journal
// starts again short and still replays to the window's table.
TEST_F(JournalE2E, ALongEveningsJournalResumesFromItsCheckpoint) {
  const int rolls = 12000;
  const std::string cut = LongEvening(rolls, 5000);
  const QString whole = folder->filePath(QStringLiteral("whole.zsession"));
  Write(whole, LongEvening(rolls, 0));
  ASSERT_NE(cut.find("\ncheckpoint "), std::string::npos);
  Write(journal, cut);
  AnswerEverything(9);  // the winner dialogs of the rolls played on too
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  QtPlatform* p = platform.get();
  const QString file = journal;
  const size_t before = cut.size();
  Do("the table the whole evening ends at", [p, whole, rolls] {
    EXPECT_EQ(WindowState(), ReplayedState(whole));
    EXPECT_EQ(ResumeNote(), "Resumed: " + std::to_string(rolls) + " rolls, Cash $" + std::to_string(game.cash));
    EXPECT_EQ(sessionRecord.rolls, rolls);
    EXPECT_EQ(sessionRecord.recent.size(), SessionRecord::kDetailRolls);
    EXPECT_EQ(sessionRecord.recent.back().number, rolls);
    SaveDocPicture(GrabMainWindow(*p), "session-resumed-long.png");
    sessionScript.checkpointEvery = 2;  // the next checkpoints come at once
  });
  for (int i = 0; i < 5; ++i) RollTo(i % 6, (i + 2) % 6);
  WaitUntil("the journal started again short", [file, before] {
    const std::string text = FileText(file);
    return text.size() < before / 4 && text.find("\ncheckpoint ") != std::string::npos;
  });
  CloseMainWindow();
  Play();
  EXPECT_EQ(ReplayedState(journal), WindowState());
}

// A script that opens at a checkpoint, played in the window, sets the table there (its chips drawn where
// its bets stand) and ends where zandek-sim's replay ends; the session saved after it replays the same.
TEST_F(SessionE2E, AScriptFromACheckpointPlaysInTheWindowToTheReplaysState) {
  const std::string cut = LongEvening(1200, 500);
  ASSERT_LT(cut.find("\ncheckpoint "), cut.find("\nroll ")) << "the script opens at a checkpoint";
  const QString script = folder->filePath(QStringLiteral("cut.zsession"));
  Write(script, cut);
  // The checkpoint alone first: the table as it says, drawn.
  const size_t at = cut.find("\ncheckpoint ") + 1;
  const QString head = folder->filePath(QStringLiteral("head.zsession"));
  Write(head, cut.substr(0, cut.find('\n', at) + 1));
  AnswerEverything(6, true);
  QtPlatform* p = platform.get();
  Do("play the checkpoint", [head] { ASSERT_TRUE(PlaySessionFile(head, true)); });
  WaitUntil("the checkpoint has played", [] { return !SessionPlaying(); });
  Do("the table the checkpoint says", [p, head] {
    EXPECT_EQ(WindowState(), ReplayedState(head));
    SaveDocPicture(GrabMainWindow(*p), "session-checkpoint.png");
  });
  Do("play the script", [script] { ASSERT_TRUE(PlaySessionFile(script, true)); });
  WaitUntil("the script has played", [] { return !SessionPlaying(); });
  const QString saved = folder->filePath(QStringLiteral("after.zsession"));
  SaveSessionTo(saved);
  Do("the table drawn", [p] { SaveDocPicture(GrabMainWindow(*p), "session-checkpoint-played.png"); });
  CloseMainWindow();
  Play();
  EXPECT_EQ(ReplayedState(script), WindowState());
  EXPECT_EQ(ReplayedState(saved), WindowState());
}

// A last line cut short (a power cut while it was written) is dropped, with a word.
TEST_F(JournalE2E, ALineCutShortIsDroppedWithAWord) {
  ExpectResumed(kPlayedJournal + "roll 6", "Resumed: 3 rolls, Cash $670 (a line cut short was dropped)");
}

// A journal that cannot be played back is kept with the games kept under a dated name, where Recent
// Sessions lists it, never deleted, and a new game starts with a message that names the file.
TEST_F(JournalE2E, AJournalThatCannotBePlayedIsKeptAsideAndANewGameStarts) {
  const std::string broken = kPlayedJournal + "roll 9 9\n";
  Write(journal, broken);
  WireJournal(platform->MainWindow(), false);
  const QString folderOfJournal = state + QStringLiteral("/zandek/sessions");
  When(
      "the message that names the file kept aside",
      [] {
        QMessageBox* box = ShownMessageBox();
        return box != nullptr && box->windowTitle() == QStringLiteral("Resume");
      },
      [folderOfJournal, broken] {
        QMessageBox* box = ShownMessageBox();
        const QStringList aside =
            QDir(folderOfJournal).entryList({QStringLiteral("zandek-*-unreadable.zsession")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(FileText(folderOfJournal + QStringLiteral("/") + aside.front()), broken) << "kept whole";
        const std::vector<KeptGame> listed = RecentGames(10);
        ASSERT_EQ(listed.size(), 1u) << "Recent Sessions lists it";
        EXPECT_EQ(listed[0].path, (folderOfJournal + QStringLiteral("/") + aside.front()).toStdString());
        EXPECT_TRUE(box->text().contains(aside.front())) << box->text().toStdString();
        EXPECT_TRUE(box->text().contains(QStringLiteral("line 11"))) << box->text().toStdString();
        box->buttons().front()->click();
      });
  WaitUntil("the message gone", [] { return ShownMessageBox() == nullptr; });
  Do("a new game", [this] {
    EXPECT_EQ(game.cash, 1000);
    EXPECT_EQ(AfterHeading(FileText(journal)), AfterHeading(SessionScriptText("")));
  });
  CloseMainWindow();
  Play();
}

// Game > New keeps the game that ended in sessions/ under a dated name (replaying to the table it ended
// at), names it under the status line, and the journal starts again with the new game alone.
TEST_F(JournalE2E, ANewGameKeepsTheOneThatEnded) {
  Write(journal, kPlayedJournal);
  AnswerEverything(10, true);
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  auto before = std::make_shared<std::string>();
  Do("the table before", [before] { *before = WindowState(); });
  Choose(1, true);  // Game > New
  const QString sessions = state + QStringLiteral("/zandek/sessions");
  WaitUntil("the ended game kept", [sessions] {
    return !QDir(sessions).entryList({QStringLiteral("zandek-*.zsession")}, QDir::Files).isEmpty();
  });
  QtPlatform* p = platform.get();
  const QString file = journal;
  Do("kept whole, and named", [p, before, sessions, file] {
    const QStringList kept = QDir(sessions).entryList({QStringLiteral("zandek-*.zsession")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString archived = sessions + QStringLiteral("/") + kept.front();
    EXPECT_EQ(ReplayedState(archived), *before);
    EXPECT_EQ(ResumeNote(), "Last game kept as " + archived.toStdString());
    EXPECT_GT(SummaryInk(p->Backing()), 40);
    // The new game's time starts now, and it shows the last roll's dice (a three and a three).
    const std::string started = AfterHeading(FileText(file));
    int64_t when = 0;
    bool begun = true;
    EXPECT_TRUE(ReadTimeStamp(started.substr(0, started.find('\n')), when, begun)) << started;
    EXPECT_FALSE(begun);
    EXPECT_LE(std::abs(when - QDateTime::currentSecsSinceEpoch()), 60);
    EXPECT_EQ(AfterHeading(started),
              "# dice 3 3, puck at 95\nconfig cash=700 minimum=5 odds=3 working=0 sound=0\nmenu 1\n");
    EXPECT_EQ(game.cash, 700);
  });
  CloseMainWindow();
  Play();
  // The dice of the last roll stay in view at a new game; a script's new game shows the start's.
  auto withoutDice = [](const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text);
    j.erase("dice");
    j.erase("total");
    return j.dump();
  };
  EXPECT_EQ(withoutDice(ReplayedState(journal)), withoutDice(WindowState()));
}

// A journal played at a casino table resumes at that table (its line carries the rules in full); choosing
// another table then keeps the ended game with its table and starts the journal again at the new one.
TEST_F(JournalE2E, AJournalAtACasinoTableResumesThereAndAChoiceOfTableKeepsIt) {
  TableRules strip;
  RuleFileError error;
  ASSERT_TRUE(LoadTableRules("strip", strip, error));
  // The point of 5: the Strip table takes 4x odds behind it where the configured triple odds would take 3x.
  const std::string played =
      "# ZANDEK! version 1.02 session script, saved 2026-12-26T08:00:00\n"
      "config cash=700 minimum=5 odds=3 working=0 sound=0\n" +
      ScriptLine(TableCommandOf(strip)) + "\nmenu 1\nmenu 17 amount=10\nroll 2 3\nmenu 47 amount=40\n";
  Write(journal, played);
  AnswerEverything(11, true);
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  Do("at the Strip table", [] {
    EXPECT_EQ(Rules().name, "Strip 3-4-5x");
    EXPECT_EQ(game.passLineOddsBet, 40);
  });
  Give("the Downtown table chosen", [] {
    std::string why;
    ASSERT_TRUE(ChooseTableRules("downtown", why)) << why;
  });
  const QString sessions = state + QStringLiteral("/zandek/sessions");
  WaitUntil("the ended game kept", [sessions] {
    return !QDir(sessions).entryList({QStringLiteral("zandek-*.zsession")}, QDir::Files).isEmpty();
  });
  const QString file = journal;
  Do("kept with its table, the journal at the new one", [sessions, file] {
    const QStringList kept = QDir(sessions).entryList({QStringLiteral("zandek-*.zsession")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const std::string archived = FileText(sessions + QStringLiteral("/") + kept.front());
    EXPECT_NE(archived.find("\ntable name = Strip 3-4-5x | "), std::string::npos) << archived;
    const std::string restarted = AfterHeading(FileText(file));
    EXPECT_NE(restarted.find("\ntable name = Downtown 10x | "), std::string::npos) << restarted;
    EXPECT_EQ(restarted.find("Strip"), std::string::npos) << restarted;
    EXPECT_EQ(Rules().name, "Downtown 10x");
    EXPECT_EQ(game.cash, 700);
  });
  RollTo(1, 2);  // a point of 5 at the Downtown table
  WaitUntil("the roll kept", [file] { return FileText(file).find("roll 2 3\n") != std::string::npos; });
  CloseMainWindow();
  Play();
  EXPECT_EQ(ReplayedState(journal), WindowState());
}

// A resume shows the dice and the puck the table showed: an OFF puck stays where the last point was, and
// a game started over by New keeps the last roll's dice and that puck in view, where a fresh table shows
// a one and a six and the puck at its start.
TEST_F(JournalE2E, AResumeShowsTheDiceAndThePuckTheTableShowed) {
  Write(journal, kPlayedJournal + "roll 2 2\n");  // the point of 4 made
  AnswerEverything(12, true);
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  QtPlatform* p = platform.get();
  auto puckRow = [](const QImage& image) { return image.copy(0, 0, 640, 48); };
  Do("the OFF puck on the four", [p, puckRow] {
    Reference puck;
    puck.Puck(95, false);
    EXPECT_EQ(CompareTable(GrabMainWindow(*p), TableOrigin(*p), puckRow(puck.Image())).Describe(),
              Difference().Describe());
  });
  Choose(1, true);  // Game > New
  const QString file = journal;
  WaitUntil("the new game's journal", [file] {
    const std::string text = FileText(file);
    return text.find("menu 1\n") != std::string::npos && text.find("roll ") == std::string::npos;
  });
  // The table above the line under the status line (the line tells what happened).
  auto table = [](const QImage& image) { return image.copy(0, 0, 640, kSummaryY); };
  auto before = std::make_shared<QImage>();
  Do("start again from the journal", [p, before, table] {
    Reference shown;
    shown.Dice(1, 1);
    shown.Puck(95, false);
    shown.Status(0, 700, 0);
    *before = table(shown.Image());
    EXPECT_EQ(CompareTable(GrabMainWindow(*p), TableOrigin(*p), *before).Describe(), Difference().Describe());
    // The window's table as a new start has it, then the journal played back to it.
    UnwireJournal();
    game.die1 = 0;
    game.die2 = 5;
    game.diceTotal = 0;
    game.puckX = 75;
    WireJournal(p->MainWindow(), false);
  });
  WaitUntil("the game resumed again", [] { return !ResumeNote().empty(); });
  Do("the same dice and puck", [p, before] {
    EXPECT_EQ(ResumeNote(), "Resumed: 0 rolls, Cash $700");
    EXPECT_EQ(game.diceTotal, 4);
    EXPECT_EQ(CompareTable(GrabMainWindow(*p), TableOrigin(*p), *before).Describe(), Difference().Describe());
  });
  CloseMainWindow();
  Play();
}

// A double click on a chip of the rack adds the chip twice, as two clicks, and the journal holds both: the
// resume and every replay place the bet the player placed.
TEST_F(JournalE2E, ADoubleClickOnARackChipIsInTheJournalAsTwoClicks) {
  Write(journal, "config cash=700 minimum=5 odds=3 working=0 sound=0\nmenu 1\n");
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  QtPlatform* p = platform.get();
  Give("a double click on the $5 chip", [p] {
    QWidget* table = p->Table();
    QTest::mouseDClick(table->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       table->mapTo(table->window(), kChip5));
  });
  WaitUntil("$10 in hand", [] { return game.rackAmount == 10; });
  ClickTable(kPassLine);
  WaitUntil("$10 on the pass line", [] { return game.passLineBet == 10; });
  const QString file = journal;
  Do("both clicks kept", [file] {
    const std::string text = FileText(file);
    EXPECT_NE(text.find("click 130 430\nclick 130 430\nclick 200 360\n"), std::string::npos) << text;
  });
  CloseMainWindow();
  Play();
  EXPECT_EQ(ReplayedState(journal), WindowState());
}

// A game that dies with a winner dialog open has that roll in its journal already: what the file holds at
// that moment (all a kill leaves) resumes by playing the roll again, the dialog answered before the death
// taking its answer again and the open one asking again.
TEST_F(JournalE2E, ARollWithItsWinnerDialogOpenIsPlayedAgainAtTheResume) {
  static const QString kParlayLabel = QStringLiteral("Parlay Bet (Let it Ride!)");
  static const QString kTakeAllLabel = QStringLiteral("Take Winnings and Bet Back");
  Write(journal, "config cash=700 minimum=5 odds=3 working=0 sound=0\nmenu 1\n");
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  ClickTable(kChip5);
  ClickTable(kChip5);
  ClickTable(kPassLine);
  ClickTable(kField);
  WaitUntil("$10 on the pass line and on the field", [] { return game.passLineBet == 10 && game.fieldBet == 10; });
  RollTo(4, 5);  // eleven: both win
  const QString pass = QStringLiteral("A Winner on Pass Line"), field = QStringLiteral("A Winner on Field");
  WaitForWindow(pass);
  PressButton(pass, kParlayLabel);
  WaitUntil("parlay marked", [pass] { return IsChecked(pass, kParlayLabel); });
  PressButton(pass, "  OK  ");
  WaitForWindow(field);
  const QString file = journal;
  auto left = std::make_shared<std::string>();
  Do("the journal as a kill leaves it", [file, left] {
    *left = FileText(file);
    EXPECT_EQ(ReplayedState(file).find("\"dice\":[5,6]"), std::string::npos) << "the roll has not settled";
  });
  PressButton(field, "  OK  ");
  WaitUntilClosed(field);
  QtPlatform* p = platform.get();
  Do("start again from what the kill left", [this, p, left] {
    UnwireJournal();
    Write(journal, *left);
    WireJournal(p->MainWindow(), false);
  });
  WaitForWindow(field);
  When(
      "the open question asked again", [field] { return ActiveWindow(field) != nullptr; },
      [field] {
        EXPECT_EQ(ShownWindow(QStringLiteral("A Winner on Pass Line")), nullptr) << "answered before the kill";
        EXPECT_NE(LabelIn(ShownWindow(field), "You Rolled 11, Bet $10 And Won $10!"), nullptr);
        EXPECT_EQ(ResumeNote(), "Resumed: 1 rolls, Cash $680");
      });
  PressButton(field, kTakeAllLabel);
  WaitUntil("take down marked", [field] { return IsChecked(field, kTakeAllLabel); });
  PressButton(field, "  OK  ");
  WaitUntil("the roll settled", [] { return RollsPlayed() == 1; });
  Do("paid as answered", [file] {
    EXPECT_EQ(game.passLineBet, 20);
    EXPECT_EQ(game.fieldBet, 0);
    EXPECT_EQ(game.cash, 700);
    EXPECT_NE(FileText(file).find("winner parlay takedown\nroll 5 6\n"), std::string::npos) << FileText(file);
  });
  CloseMainWindow();
  Play();
  EXPECT_EQ(ReplayedState(journal), WindowState());
}

// A journal that cannot be kept is told once, in a message that says the session is not being kept, and the
// game goes on; the older journal is left whole. Mid-game: the state folder gives way to a file, so the
// new game's journal cannot be started.
TEST_F(JournalE2E, AJournalThatFailsIsToldOnceAndTheGameGoesOn) {
  Write(journal, kPlayedJournal);
  AnswerEverything(13, true);
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  const QString moved = state + QStringLiteral("/moved");
  Do("the folder gives way to a file", [this, moved] {
    ASSERT_TRUE(QDir().rename(state + QStringLiteral("/zandek"), moved));
    Write(state + QStringLiteral("/zandek"), "a file where the folder was\n");
  });
  Choose(1, true);  // Game > New: the new game's journal cannot be started
  auto told = std::make_shared<int>(0);
  When(
      "the message", [] { return ShownMessageBox() != nullptr; },
      [told] {
        QMessageBox* box = ShownMessageBox();
        ++*told;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Session Journal"));
        EXPECT_TRUE(box->text().contains(QStringLiteral("the session is not being kept"))) << box->text().toStdString();
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("The game goes on."))) << box->text().toStdString();
        box->buttons().front()->click();
      });
  // The game goes on, and says nothing more: a message would take the next clicks from the table.
  ClickTable(kChip5);
  ClickTable(kField);
  WaitUntil("the field bet", [] { return game.fieldBet == 5; });
  RollTo(2, 3);  // a seven: the field loses
  Choose(1, true);
  RollTo(0, 0);
  Do("played on without the journal", [told] {
    EXPECT_EQ(ShownMessageBox(), nullptr);
    EXPECT_EQ(*told, 1);
    EXPECT_EQ(game.cash, 700);
    EXPECT_EQ(game.rollCounts[0], 1) << "the two of the last roll";
  });
  CloseMainWindow();
  Play();
  const std::string older = FileText(moved + QStringLiteral("/current.zsession"));
  EXPECT_EQ(AfterHeading(older), AfterHeading(kPlayedJournal)) << "the older journal whole";
  EXPECT_EQ(FileText(state + QStringLiteral("/zandek")), "a file where the folder was\n");
}

// At start-up, with a file where the state folder should be, there is no journal to resume and none can be
// kept: said once, and a new game is played.
TEST_F(JournalE2E, AStateFolderThatCannotBeMadeIsToldOnceAtStartUp) {
  ASSERT_TRUE(QDir(state + QStringLiteral("/zandek")).removeRecursively());
  Write(state + QStringLiteral("/zandek"), "a file\n");
  WireJournal(platform->MainWindow(), false);
  When(
      "the message", [] { return ShownMessageBox() != nullptr; },
      [] {
        QMessageBox* box = ShownMessageBox();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Session Journal"));
        EXPECT_TRUE(box->text().contains(QStringLiteral("the session is not being kept"))) << box->text().toStdString();
        box->buttons().front()->click();
      });
  RollTo(2, 3);
  Do("a new game, and no second message", [] {
    EXPECT_EQ(ShownMessageBox(), nullptr);
    EXPECT_EQ(game.cash, 1000);
    EXPECT_EQ(game.rollCounts[5], 1);
  });
  CloseMainWindow();
  Play();
}

// While a script plays, the journal's warning of a full disk is the player's: the script's answerer leaves
// it, and the script waits. Once the disk takes the journal again it goes on by itself from the lines it
// holds, with every line played meanwhile.
TEST_F(JournalE2E, AFullDiskWarningWaitsForThePlayerAndTheJournalGoesOnOnceThereIsRoom) {
  Write(journal, kPlayedJournal);
  const QString script = folder->filePath(QStringLiteral("field.zsession"));
  Write(script, "click 60 430\nclick 130 430\nclick 300 300\nroll 1 2\nclick 300 300\nroll 3 4\n");
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  Do("the disk fills up, and a script plays", [script] {
    SetFileWriteCall([](int, const void*, size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    });
    ASSERT_TRUE(PlaySessionFile(script, false));
  });
  auto journalWarning = [] {
    QMessageBox* box = ShownMessageBox();
    return box != nullptr && box->windowTitle() == QStringLiteral("Session Journal") ? box : nullptr;
  };
  WaitUntil("the journal's warning", [journalWarning] { return journalWarning() != nullptr; });
  auto rounds = std::make_shared<int>(0);
  WaitUntil("a hundred rounds of the event loop", [rounds] { return ++*rounds >= 100; });
  auto linesThen = std::make_shared<int64_t>(0);
  Do("the warning still up, and the script waiting for it", [journalWarning, linesThen] {
    ASSERT_NE(journalWarning(), nullptr) << "answered by the script";
    EXPECT_TRUE(journalWarning()->text().startsWith(QStringLiteral("The disk is full")))
        << journalWarning()->text().toStdString();
    EXPECT_TRUE(SessionPlaying());
    *linesThen = sessionScript.writer.lines;
    SetFileWriteCall(nullptr);  // room again
  });
  Do("the player closes it", [journalWarning, linesThen] {
    EXPECT_EQ(sessionScript.writer.lines, *linesThen) << "the script went on under the warning";
    journalWarning()->buttons().front()->click();
  });
  WaitUntil("the script played to its end", [] { return !SessionPlaying(); });
  const QString file = journal;
  QtPlatform* p = platform.get();
  Do("every line kept", [file, p] {
    SaveShot(GrabMainWindow(*p), "journal-kept-again");
    EXPECT_EQ(ResumeNote(), "The session is kept again in " + file.toStdString());
    EXPECT_EQ(RollsPlayed(), 2) << "the script's two, in the new game it plays from";
    EXPECT_EQ(ReplayedState(file), WindowState());
  });
  CloseMainWindow();
  Play();
  EXPECT_EQ(ReplayedState(journal), WindowState());
}

// Recent Sessions lists the games kept, newest first with their rolls and net, and opens one again as the
// current game, played back to the table it ended at; the game it replaces is kept first.
TEST_F(JournalE2E, AKeptGameOpensAgainAsTheCurrentGame) {
  const QString sessions = state + QStringLiteral("/zandek/sessions");
  QDir().mkpath(sessions);
  const QString older = sessions + QStringLiteral("/zandek-2026-12-24-200000.zsession");
  const QString newer = sessions + QStringLiteral("/zandek-2026-12-25-210000.zsession");
  Write(older, kPlayedJournal);
  Write(newer, "config cash=300 minimum=1 odds=2 working=0 sound=0\nmenu 1\nroll 1 1\n");
  Write(journal, "config cash=1000 minimum=1 odds=2 working=0 sound=0\nmenu 1\nclick 130 430\nclick 300 300\n");
  AnswerEverything(11, true);
  WireJournal(platform->MainWindow(), false);
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  const QString olderPath = older;
  Do("listed and opened", [olderPath, sessions] {
    const std::vector<KeptGame> games = RecentGames(10);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].date, "2026-12-25 21:00");
    EXPECT_EQ(games[0].rolls, 1);
    EXPECT_EQ(games[1].path, olderPath.toStdString());
    EXPECT_EQ(games[1].rolls, 3);
    EXPECT_EQ(game.fieldBet, 5);
    const std::string replayed = ReplayedState(olderPath);
    ASSERT_TRUE(OpenKeptGame(games[1].path));
    EXPECT_EQ(WindowState(), replayed);
    EXPECT_EQ(ResumeNote(), "Opened zandek-2026-12-24-200000.zsession: 3 rolls, Cash $670");
    // The game it replaced (a Field bet of $5) is kept beside the newer one; the opened one is the game in
    // play, listed once it ends again.
    const std::vector<KeptGame> after = RecentGames(10);
    ASSERT_EQ(after.size(), 2u);
    for (const KeptGame& g : after) EXPECT_NE(g.path, olderPath.toStdString());
  });
  CloseMainWindow();
  Play();
  EXPECT_EQ(ReplayedState(journal), WindowState());
}

// Start-up wires the session and the journal before the table opens, and under a window manager the
// window's opening runs the event loop while it waits for the frame. The resume waits for the open table:
// it ends at the journal's table, and the journal goes on from its own lines, never from an old offset.
class JournalAtStartUp : public E2ETest {
 protected:
  void SetUp() override {
    E2ETest::SetUp();
    platform->SetInstantTones(true);
    folder = std::make_unique<QTemporaryDir>();
    state = folder->filePath(QStringLiteral("state"));
    stateHome = std::make_unique<ScopedEnv>("XDG_STATE_HOME", state.toStdString());
    QDir().mkpath(state + QStringLiteral("/zandek"));
    journal = state + QStringLiteral("/zandek/current.zsession");
  }
  void TearDown() override {
    UnwireJournal();
    UnwireSession();
    stateHome.reset();
    E2ETest::TearDown();
  }
  std::unique_ptr<QTemporaryDir> folder;
  QString state, journal;
  std::unique_ptr<ScopedEnv> stateHome;
};

TEST_F(JournalAtStartUp, TheResumeWaitsForTheTableToOpen) {
  {
    QFile out(journal);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kPlayedJournal.data(), qint64(kPlayedJournal.size()));
  }
  const QString expected = folder->filePath(QStringLiteral("expected.zsession"));
  {
    QFile out(expected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kPlayedJournal.data(), qint64(kPlayedJournal.size()));
  }
  WireSession(*platform);
  WireJournal(platform->MainWindow(), false);
  QCoreApplication::processEvents();  // what a window manager's frame wait does while the window opens
  OpenGame();
  TellTableEvent(TableEvent::Opened);  // as StartUp does before its main loop
  WaitUntil("the game resumed", [] { return !ResumeNote().empty(); });
  const QString file = journal;
  Do("the table the journal left", [expected, file] {
    EXPECT_EQ(ResumeNote(), "Resumed: 3 rolls, Cash $670");
    EXPECT_EQ(WindowState(), ReplayedState(expected));
    EXPECT_EQ(AfterHeading(FileText(file)), AfterHeading(kPlayedJournal));
  });
  RollTo(0, 0);
  WaitUntil("the roll kept", [file] { return FileText(file).find("roll 1 1\n") != std::string::npos; });
  CloseMainWindow();
  Play();
  const std::string kept = AfterHeading(FileText(journal));
  EXPECT_EQ(kept.substr(0, AfterHeading(kPlayedJournal).size()), AfterHeading(kPlayedJournal));
  EXPECT_TRUE(kept.ends_with("\nroll 1 1\n")) << kept;
  EXPECT_EQ(ReplayedState(journal), WindowState());
}

// The line under the status line as it should read: the text alone on the bare rail, in the table's font.
QImage LineAsItReads(const std::string& text) {
  Reference r = Reference::StartUp();
  r.Text(kSummaryX, kSummaryY, text);
  return r.Image().copy(0, kSummaryY, 640, 14);
}

// Each text of the line is drawn on a cleared line: nothing of a longer one before it stays (blanks are
// narrower than letters), and a text too long for the line is cut inside the table.
TEST_F(SessionE2E, EachTextOfTheLineIsDrawnOnAClearedLine) {
  QtPlatform* p = platform.get();
  const std::string playing = "Playing zandek-session-2027-01-04-0100.zsession: line 10 of 51 - Escape stops";
  const struct {
    std::string before, after;
  } cases[] = {
      {"Craps 3: even, and the Place Six cut to units of $6: the lower half to place the Six", "Field lost $5"},
      {playing, ""},
      {"Last game kept as zandek-2027-01-04-003401.zsession", playing},
  };
  Do("each text over a longer one", [p, &cases] {
    for (const auto& c : cases) {
      DrawTableLine(c.before);
      DrawTableLine(c.after);
      EXPECT_EQ(p->Backing().copy(0, kSummaryY, 640, 14), LineAsItReads(c.after)) << c.after << " over " << c.before;
    }
  });
  Do("a text too long for the line", [p] {
    DrawTableLine(std::string(200, 'W'));
    const QImage line = p->Backing().copy(0, kSummaryY, 640, 14);
    const QImage bare = LineAsItReads("");
    EXPECT_EQ(line.copy(kSummaryRight + 1, 0, 640 - kSummaryRight - 1, 14),
              bare.copy(kSummaryRight + 1, 0, 640 - kSummaryRight - 1, 14))
        << "nothing past the line's end";
    EXPECT_NE(line.copy(kSummaryRight - 20, 0, 20, 14), bare.copy(kSummaryRight - 20, 0, 20, 14)) << "cut at its end";
  });
  CloseMainWindow();
  Play();
}

// A bet the table cuts is told on the line, in words; the next bet taken as offered clears it, and a
// repaint of the whole table draws it again.
TEST_F(SessionE2E, TheLineTellsWhatTheTableDidWithAnOffer) {
  QtPlatform* p = platform.get();
  const std::string cut = "Six: $10 cut to $6 (units of $6)";
  ClickTable(kChip5);
  ClickTable(kChip5);
  WaitUntil("$10 in the rack", [] { return game.rackAmount == 10; });
  ClickTable(230, 150);
  WaitUntil("the Six placed", [] { return game.placeBet6 == 6; });
  Do("the line tells the cut", [p, cut] {
    EXPECT_EQ(p->Backing().copy(0, kSummaryY, 640, 14), LineAsItReads(cut)) << cut;
    SaveShot(GrabMainWindow(*p), "bet-note");
    RepaintTable();
    EXPECT_EQ(p->Backing().copy(0, kSummaryY, 640, 14), LineAsItReads(cut)) << "drawn again by a repaint";
  });
  ClickTable(kField);
  WaitUntil("the Field placed", [] { return game.fieldBet == 10; });
  Do("the line is blank again", [p] { EXPECT_EQ(p->Backing().copy(0, kSummaryY, 640, 14), LineAsItReads("")); });
  CloseMainWindow();
  Play();
}
