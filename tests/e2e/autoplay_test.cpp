// Autoplay in the real window at Watch pace: it shows its roll on the caption and the line, Escape stops
// it, the summary tells the stretch, and the session saved after it replays to the window's state.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/main_autoplay.h"
#include "app/main_session.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "model/table_events.h"
#include "platform/qt/qt_widgets.h"
#include "session/history_view.h"
#include "session/record.h"
#include "tests/e2e/e2e_support.h"

namespace {

// The table as the last JSON line of zandek-sim replay gives it.
nlohmann::json WindowState() {
  nlohmann::json j;
  j["cash"] = game.cash;
  j["point"] = int(game.point);
  nlohmann::json bets = nlohmann::json::object();
  for (const BetSlot& s : betSlots)
    if (game.*s.slot != 0) bets[s.name] = game.*s.slot;
  j["bets"] = bets;
  j["pointsMade"] = game.pointsMade;
  j["pointsLost"] = game.pointsLost;
  return j;
}

nlohmann::json ReplayedState(const QString& file) {
  QProcess sim;
  sim.start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"), {QStringLiteral("replay"), file});
  if (!sim.waitForFinished(60000) || sim.exitCode() != 0)
    return "zandek-sim failed: " + sim.readAllStandardError().toStdString();
  const nlohmann::json all =
      nlohmann::json::parse(sim.readAllStandardOutput().trimmed().split('\n').back().toStdString());
  nlohmann::json j;
  for (const char* key : {"cash", "point", "bets", "pointsMade", "pointsLost"}) j[key] = all[key];
  return j;
}

// Where the pictures go when the docs are made (docs/make_autoplay_pictures.sh), else nowhere.
void SaveDocPicture(QWidget* widget, const char* name) {
  const char* folder = std::getenv("ZANDEK_DOC_PICTURES");
  if (folder == nullptr || folder[0] == '\0' || widget == nullptr) return;
  widget->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name)));
}

// The summary's text once it shows.
std::function<bool()> SummaryShown(std::shared_ptr<QString> summary, const char* picture = nullptr) {
  return [summary, picture] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("autoplaySummary"));
          text && text->window() == w && w->isVisible()) {  // the summary's own window, not the table's
        *summary = text->toPlainText();
        if (picture != nullptr) SaveDocPicture(w, picture);
        return true;
      }
    return false;
  };
}

// Closes the summary's window, for the next stretch.
void CloseSummary() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<QDialog*>(w) && w->findChild<QPlainTextEdit*>(QStringLiteral("autoplaySummary")))
      w->close();
}

// "this stretch: N rolls of ..." for the roll the caption named.
QString StretchLine(const QString& caption, const char* strategy) {
  const QString roll = caption.section(QLatin1Char(' '), 2, 2);  // "Autoplay: roll N of M - Escape stops"
  return QStringLiteral("this stretch: %1 rolls of %2, seed 3\n").arg(roll, QLatin1String(strategy));
}

class AutoplayE2E : public E2ETest {
 protected:
  void SetUp() override {
    E2ETest::SetUp();
    platform->SetInstantTones(true);  // the dice tumble without their pauses; every dialog still shows
    WireSession(*platform);
    WireAutoplay(*platform);
    OpenGame();
    TellTableEvent(TableEvent::Opened);
    ASSERT_TRUE(folder.isValid());
    // Only Save Session As's file dialog is answered here: the autoplay answers the game's own.
    QObject::connect(&answerer, &QTimer::timeout, [this] {
      if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        files->selectFile(savedFile);
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(savedFile);
        if (files->selectedFiles().value(0) == savedFile) static_cast<QDialog*>(files)->accept();
      }
    });
    answerer.start(2);
  }
  void TearDown() override {
    answerer.stop();
    UnwireSession();
    E2ETest::TearDown();
  }

  // A Lua strategy of these lines, played on seed 3 at the pace and for the rolls given.
  AutoplayChoice LuaChoice(const char* name, const char* lines, AutoplayPace pace, int64_t rolls) {
    const QString script = folder.filePath(QString::fromLatin1(name));
    QFile out(script);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << name;
    out.write(lines);
    AutoplayChoice choice;
    choice.strategy = script.toStdString();
    choice.pace = pace;
    choice.rolls = rolls;
    choice.seeded = true;
    choice.seed = 3;
    return choice;
  }

  ScopedEnv replayPace{"ZANDEK_REPLAY_PACE_MS", "10"};
  QTemporaryDir folder;
  QString savedFile;
  QTimer answerer;
};

TEST_F(AutoplayE2E, WatchPaceStopsOnEscapeAndTheSavedSessionReplaysToTheTable) {
  AutoplayChoice choice;
  choice.strategy = ZANDEK_SOURCE_DIR "/sim/strategies/martingale.lua";  // bets through the dialogs, wins too
  choice.rolls = 1000;
  choice.pace = AutoplayPace::Watch;
  choice.seeded = true;
  choice.seed = 3;
  QMainWindow* window = platform->MainWindow();
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  WaitUntil("the sixth roll shows on the caption",
            [window] { return window->windowTitle() == QStringLiteral("Autoplay: roll 6 of 1000 - Escape stops"); });
  // The player's clicks and keys meanwhile are refused, never queued for after it.
  auto queued = std::make_shared<size_t>(99);
  QtPlatform* p = platform.get();
  Do("click the Field, press the right button and a key", [p, queued] {
    QTest::mouseClick(p->Table(), Qt::LeftButton, {}, QPoint(300, 330));
    QTest::mouseClick(p->Table(), Qt::RightButton, {}, QPoint(300, 330));
    QTest::keyClick(p->Table(), Qt::Key_Space);
    *queued = p->PendingInputRecords();
  });
  // Pressed into the table, the key reaches the game only while no dialog blocks the table (the window
  // system drops a key for a blocked window): pressed between two rolls, as a player sees the table.
  auto rollsAtEscape = std::make_shared<int64_t>(0);
  auto captionAtEscape = std::make_shared<QString>();
  When(
      "the table waits between two rolls",
      [p] { return p->AwaitsInput() && QApplication::activeModalWidget() == nullptr; },
      [window, rollsAtEscape, captionAtEscape] {
        SaveDocPicture(window, "autoplay-watch.png");
        *rollsAtEscape = RollsPlayed();
        *captionAtEscape = window->windowTitle();
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
      });
  auto summary = std::make_shared<QString>();
  WaitUntil("the summary shows", SummaryShown(summary, "autoplay-summary.png"));
  const QString file = folder.filePath(QStringLiteral("autoplayed.zsession"));
  savedFile = file;
  Give("save the session", [this] { platform->MenuAction(kMenuSaveSessionAs)->trigger(); });
  WaitUntil("the script is saved", [file] { return QFile::exists(file); });
  auto caption = std::make_shared<QString>();
  auto state = std::make_shared<nlohmann::json>();
  auto rolls = std::make_shared<int64_t>(0);
  Do("read the table", [window, caption, state, rolls] {
    *caption = window->windowTitle();
    *state = WindowState();
    *rolls = RollsPlayed();
  });
  CloseMainWindow();
  Play();

  EXPECT_EQ(*queued, 0u);
  EXPECT_EQ((*state)["bets"].value("fieldBet", 0), 0);
  // Stopped after the roll in progress, long before the thousandth.
  EXPECT_GE(*rolls, 5);
  EXPECT_LE(*rolls, *rollsAtEscape + 1);
  EXPECT_FALSE(caption->startsWith(QStringLiteral("Autoplay")));
  EXPECT_TRUE(summary->startsWith(QStringLiteral("this stretch: %1 rolls of martingale.lua, seed 3\n").arg(*rolls)))
      << summary->toStdString();
  // The summary counts the rolls the caption told when Escape was pressed.
  EXPECT_TRUE(summary->startsWith(StretchLine(*captionAtEscape, "martingale.lua")))
      << captionAtEscape->toStdString() << "\n"
      << summary->toStdString();
  EXPECT_TRUE(summary->contains(QStringLiteral("95 % interval"))) << summary->toStdString();
  EXPECT_EQ(ReplayedState(file), *state);
}

// Escape pressed into a bet or winner dialog that the autoplay answers stops the stretch too, after the
// roll that dialog belongs to, and the summary counts the roll the caption named then.
TEST_F(AutoplayE2E, EscapeIntoADialogTheAutoplayAnswersStopsIt) {
  AutoplayChoice choice;
  choice.strategy = ZANDEK_SOURCE_DIR "/sim/strategies/martingale.lua";
  choice.rolls = 1000;
  choice.pace = AutoplayPace::Watch;
  choice.seeded = true;
  choice.seed = 3;
  QMainWindow* window = platform->MainWindow();
  QtPlatform* p = platform.get();
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  auto captionAtEscape = std::make_shared<QString>();
  auto dialog = std::make_shared<QString>();
  When(
      "a dialog of the table shows after the third roll",
      [p] {
        QWidget* modal = QApplication::activeModalWidget();
        return RollsPlayed() >= 3 && modal != nullptr &&
               (modal == p->DialogWindow(kWinnerDialog) || modal == p->DialogWindow(kBetDialog));
      },
      [window, captionAtEscape, dialog] {
        QWidget* modal = QApplication::activeModalWidget();
        *dialog = modal->windowTitle();
        *captionAtEscape = window->windowTitle();
        QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
      });
  auto summary = std::make_shared<QString>();
  WaitUntil("the summary shows", SummaryShown(summary));
  // Above the figures, the stretch's cash plus bets from its first roll to its last, across the chart.
  Do("look at the summary's chart", [] {
    PictureArea* chart = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* area = w->findChild<PictureArea*>(QStringLiteral("autoplayChart")); area && w->isVisible())
        chart = area;
    ASSERT_NE(chart, nullptr);
    auto drawn = [chart](int x) {
      for (int y = 23; y < 140; ++y)
        if ((chart->Surface().pixel(x, y) & 0xFFFFFFu) == 0x0000C0u) return true;
      return false;
    };
    EXPECT_TRUE(drawn(71));
    EXPECT_TRUE(drawn(588));   // a line ends short of its last point, as the platform draws lines
    EXPECT_FALSE(drawn(600));  // nothing beyond the frame
  });
  CloseMainWindow();
  Play();

  EXPECT_TRUE(summary->startsWith(StretchLine(*captionAtEscape, "martingale.lua")))
      << dialog->toStdString() << ": " << captionAtEscape->toStdString() << "\n"
      << summary->toStdString();
}

// With a screen reader the player's keys come through the accessibility bridge, which posts them to the
// focused widget once the reader has seen them: not as the window system's. Escape stops the stretch still.
TEST_F(AutoplayE2E, EscapeThroughTheAccessibilityBridgeStopsIt) {
  AutoplayChoice choice;
  choice.strategy = ZANDEK_SOURCE_DIR "/sim/strategies/martingale.lua";
  choice.rolls = 1000;
  choice.pace = AutoplayPace::Watch;
  choice.seeded = true;
  choice.seed = 3;
  QMainWindow* window = platform->MainWindow();
  QtPlatform* p = platform.get();
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  WaitUntil("the second roll shows on the caption",
            [window] { return window->windowTitle() == QStringLiteral("Autoplay: roll 2 of 1000 - Escape stops"); });
  auto rollsAtEscape = std::make_shared<int64_t>(0);
  When(
      "the table waits between two rolls",
      [p] { return p->AwaitsInput() && QApplication::activeModalWidget() == nullptr; },
      [p, rollsAtEscape] {
        *rollsAtEscape = RollsPlayed();
        QCoreApplication::postEvent(p->Table(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(p->Table(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
      });
  auto summary = std::make_shared<QString>();
  WaitUntil("the summary shows", SummaryShown(summary));
  auto rolls = std::make_shared<int64_t>(0);
  Do("count the rolls", [rolls] { *rolls = RollsPlayed(); });
  CloseMainWindow();
  Play();
  EXPECT_LE(*rolls, *rollsAtEscape + 1);
}

// Escape in a side window while autoplay plays is that window's: the History window closes, and the
// stretch plays on until Escape comes to the table.
TEST_F(AutoplayE2E, EscapeInTheHistoryWindowClosesItAndThePlayGoesOn) {
  // No bet, so no dialog.
  const AutoplayChoice choice = LuaChoice("quiet.lua", "function win(t, w) return \"same\" end\nfunction roll(t) end\n",
                                          AutoplayPace::Watch, 1000);
  QMainWindow* window = platform->MainWindow();
  QtPlatform* p = platform.get();
  auto history = std::make_shared<QPointer<QWidget>>();
  auto findHistory = [history] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QStringLiteral("ZANDEK! History")) *history = w;
    return !history->isNull();
  };
  Give("open the History window", [this] { platform->MenuAction(kMenuHistory)->trigger(); });
  WaitUntil("the History window shows", findHistory);
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  When(
      "two rolls played", [] { return RollsPlayed() >= 2; }, [history] { (*history)->activateWindow(); });
  auto rollsAtEscape = std::make_shared<int64_t>(0);
  When(
      "the History window has the keyboard between two rolls",
      [p, history] {
        return *history && (*history)->isActiveWindow() && p->AwaitsInput() &&
               QApplication::activeModalWidget() == nullptr;
      },
      [history, rollsAtEscape] {
        *rollsAtEscape = RollsPlayed();
        QTest::keyClick((*history)->windowHandle(), Qt::Key_Escape);
      });
  WaitUntil("the History window closed", [history] { return !*history || !(*history)->isVisible(); });
  auto playedOn = std::make_shared<int64_t>(0);
  When(
      "two more rolls played, between two rolls",
      [p, rollsAtEscape] {
        return RollsPlayed() >= *rollsAtEscape + 2 && p->AwaitsInput() && QApplication::activeModalWidget() == nullptr;
      },
      [window, playedOn] {
        *playedOn = RollsPlayed();
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
      });
  auto summary = std::make_shared<QString>();
  WaitUntil("the summary shows", SummaryShown(summary));
  CloseMainWindow();
  Play();

  EXPECT_GE(*playedOn, *rollsAtEscape + 2);
  EXPECT_TRUE(summary->startsWith(QStringLiteral("this stretch: ")));
}

// The History window, open while autoplay plays, follows its rolls at Fast and at Instant pace: the
// session record holds every roll of the stretch with its money, and the window shows the record as it
// ends (drawn again now, it does not change).
TEST_F(AutoplayE2E, TheHistoryWindowFollowsTheAutoplayedRolls) {
  struct Seen {
    int64_t recorded = 0, stretchRolls = 0, recordNet = 0, summaryNet = -1;
    bool lastDiceMatch = false, windowCurrent = false, windowChanged = false;
  };
  const AutoplayPace paces[] = {AutoplayPace::Fast, AutoplayPace::Instant};
  std::vector<std::shared_ptr<Seen>> seen;
  auto grabHistory = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QStringLiteral("ZANDEK! History")) return w->grab().toImage();
    return QImage();
  };
  auto before = std::make_shared<QImage>();
  Give("open the History window", [this] { platform->MenuAction(kMenuHistory)->trigger(); });
  for (AutoplayPace pace : paces) {
    auto s = std::make_shared<Seen>();
    seen.push_back(s);
    AutoplayChoice choice;
    choice.strategy = "pass-odds";
    choice.rolls = 40;
    choice.pace = pace;
    choice.seeded = true;
    choice.seed = uint32_t(3 + 2 * seen.size());  // another stretch than the last one
    WaitUntil("the History window shows", [grabHistory, before] {
      *before = grabHistory();
      return !before->isNull();
    });
    Do("start autoplay", [choice] { StartAutoplay(choice, false); });
    auto summary = std::make_shared<QString>();
    WaitUntil("the summary shows", SummaryShown(summary));
    Do("read the record, the window and the summary", [s, summary, before, grabHistory] {
      s->recorded = sessionRecord.rolls;
      s->stretchRolls = summary->section(QLatin1Char(' '), 2, 2).toLongLong();
      for (const BetKindTotals& k : sessionRecord.betKinds) s->recordNet += k.won - k.lost;
      for (const QString& line : summary->split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Net "))) {
          const QString dollars = line.section(QLatin1Char(' '), -1);  // "$12" or "-$12"
          s->summaryNet = QString(dollars).remove(QLatin1Char('$')).toLongLong();
        }
      s->lastDiceMatch = !sessionRecord.recent.empty() && sessionRecord.recent.back().die1 == game.die1 + 1 &&
                         sessionRecord.recent.back().die2 == game.die2 + 1;
      const QImage shown = grabHistory();
      s->windowChanged = shown != *before;
      DrawHistoryWindow();
      s->windowCurrent = !shown.isNull() && grabHistory() == shown;
      CloseSummary();
    });
  }
  CloseMainWindow();
  Play();

  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "Fast" : "Instant");
    EXPECT_EQ(seen[i]->stretchRolls, 40);
    EXPECT_EQ(seen[i]->recorded, 40);
    EXPECT_EQ(seen[i]->recordNet, seen[i]->summaryNet);
    EXPECT_TRUE(seen[i]->lastDiceMatch);
    EXPECT_TRUE(seen[i]->windowChanged);
    EXPECT_TRUE(seen[i]->windowCurrent);
  }
}

// Instant pace shows the menus' changes once, after each batch of rolls: it leaves every item of the menu
// bar as a Fast stretch of the same rolls does, which shows each change as it comes.
TEST_F(AutoplayE2E, AnInstantStretchLeavesTheMenusAsAFastOneDoes) {
  auto menus = [this] {
    QStringList items;
    for (QAction* popup : platform->MainWindow()->menuBar()->actions())
      for (QAction* a : popup->menu()->actions())
        if (!a->isSeparator())
          items << QStringLiteral("%1 %2%3").arg(a->text(), a->isEnabled() ? "on" : "off",
                                                 a->isChecked() ? " checked" : "");
    return items;
  };
  // Instant first: its changes are all it shows beyond the start of a new game.
  std::vector<std::shared_ptr<QStringList>> seen;
  for (AutoplayPace pace : {AutoplayPace::Instant, AutoplayPace::Fast}) {
    auto s = std::make_shared<QStringList>();
    seen.push_back(s);
    AutoplayChoice choice;
    choice.strategy = "come-odds";
    choice.rolls = 57;
    choice.pace = pace;
    choice.seeded = true;
    choice.seed = 4;
    Give("start autoplay", [choice] { StartAutoplay(choice, false); });
    auto summary = std::make_shared<QString>();
    WaitUntil("the summary shows", SummaryShown(summary));
    Do("read the menus and close the summary", [s, menus, summary] {
      *s = menus();
      s->append(QStringLiteral("point %1").arg(game.point));  // on: the items read as they do with a point
      CloseSummary();
    });
  }
  CloseMainWindow();
  Play();

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[0]->size(), 40);
  EXPECT_EQ(seen[1]->back(), QStringLiteral("point 5"));
  EXPECT_EQ(seen[0]->join(QLatin1Char('\n')).toStdString(), seen[1]->join(QLatin1Char('\n')).toStdString());
}

// The summary closes with Escape and with Enter, as the other windows of the game do.
TEST_F(AutoplayE2E, EscapeAndEnterCloseTheSummary) {
  const QString title = QStringLiteral("Autoplay Summary");
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    AutoplayChoice choice;
    choice.strategy = "pass-odds";
    choice.rolls = 5;
    choice.pace = AutoplayPace::Instant;
    choice.seeded = true;
    choice.seed = 2;
    Give("start autoplay", [choice] { StartAutoplay(choice, false); });
    auto summary = std::make_shared<QString>();
    WaitUntil("the summary shows", SummaryShown(summary));
    PressKey(title, key);
    WaitUntilClosed(title);
  }
  CloseMainWindow();
  Play();
}

// A strategy that cannot start changes nothing: a Lua file that fails at its first roll is refused with its
// reason before the table is touched. Without a seed the stretch plays on the table as it stands; with
// one it starts a new game, as the dialog says.
TEST_F(AutoplayE2E, AStrategyThatCannotStartChangesNothingAndOnlyASeedStartsANewGame) {
  const QString broken = folder.filePath(QStringLiteral("broken.lua"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("function roll(t) error(\"no dice\") end\n");
  }
  ClickTable(kChip5);
  ClickTable(kPassLine);
  RollTo(1, 1);  // the point of 4
  WaitUntil("the point on, $5 on the Pass Line", [] { return game.point == 4 && game.passLineBet == 5; });
  AutoplayChoice failing;
  failing.strategy = broken.toStdString();
  failing.rolls = 10;
  failing.pace = AutoplayPace::Instant;
  failing.seeded = true;
  failing.seed = 3;
  EXPECT_NE(CheckAutoplay(failing).find("no dice"), std::string::npos) << CheckAutoplay(failing);
  Give("start the broken strategy", [failing] { StartAutoplay(failing, false); });
  When(
      "its reason", [] { return ShownMessageBox() != nullptr; },
      [] {
        EXPECT_NE(ShownMessageBox()->text().indexOf(QStringLiteral("no dice")), -1)
            << ShownMessageBox()->text().toStdString();
        EXPECT_EQ(game.passLineBet, 5);
        EXPECT_EQ(game.point, 4);
        EXPECT_EQ(game.cash, 995);
        EXPECT_EQ(RollsPlayed(), 1);
        ShownMessageBox()->buttons().front()->click();
      });
  WaitUntil("nothing playing", [] { return !AutoplayPlaying() && ShownMessageBox() == nullptr; });
  const struct {
    bool seeded;
    int64_t rollsAfter;
  } stretches[] = {{false, 1 + 3}, {true, 3}};
  for (const auto& stretch : stretches) {
    AutoplayChoice choice;
    choice.strategy = "pass-odds";
    choice.rolls = 3;
    choice.pace = AutoplayPace::Instant;
    choice.seeded = stretch.seeded;
    choice.seed = 5;
    Give("start autoplay", [choice] { StartAutoplay(choice, false); });
    auto summary = std::make_shared<QString>();
    WaitUntil("the summary shows", SummaryShown(summary));
    Do("the rolls of the game", [stretch] {
      EXPECT_EQ(RollsPlayed(), stretch.rollsAfter) << (stretch.seeded ? "a new game" : "the game as it stood");
      CloseSummary();
    });
  }
  CloseMainWindow();
  Play();
}

// A bet below the table minimum at Watch pace: the table refuses it and brings its dialog back, which the
// autoplay leaves with Escape as the simulator's table does (its own Escape, not the player's: the stretch
// plays on to its end, without that bet).
TEST_F(AutoplayE2E, ABetDialogBackAfterARefusalIsLeftAndThePlayGoesOn) {
  const AutoplayChoice choice = LuaChoice(
      "small.lua", "function roll(t)\n  if t.fieldBet == 0 then bet('field', 2) end\nend\n", AutoplayPace::Watch, 5);
  Do("a $5 minimum, then autoplay", [choice] {
    game.minimumBet = 5;
    StartAutoplay(choice, false);
  });
  auto summary = std::make_shared<QString>();
  WaitUntil("the summary shows", SummaryShown(summary));
  CloseMainWindow();
  Play();

  EXPECT_TRUE(summary->startsWith(QStringLiteral("this stretch: 5 rolls of small.lua, seed 3\n")))
      << summary->toStdString();
  EXPECT_TRUE(summary->contains(QRegularExpression(QStringLiteral("\nWagered +\\$0\n")))) << summary->toStdString();
}

// Game > Autoplay...: the choices made play at once, are kept in the settings file under their own
// keys, and are offered again by the next dialog, also once they are read back from the file.
TEST_F(AutoplayE2E, TheDialogPlaysItsChoicesAndOffersThemAgainFromTheSettingsFile) {
  struct Shown {
    QString strategy, seed, stopLoss;
    int unit = 0, rolls = 0, winner = -1, pace = -1;
  };
  auto shownFirst = std::make_shared<Shown>(), shownAgain = std::make_shared<Shown>();
  auto fill = [](bool change, std::shared_ptr<Shown> shown) {
    return [change, shown] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* strategy = dialog->findChild<QComboBox*>(QStringLiteral("strategy"));
      auto* unit = dialog->findChild<QSpinBox*>(QStringLiteral("unit"));
      auto* rolls = dialog->findChild<QSpinBox*>(QStringLiteral("rolls"));
      auto* winner = dialog->findChild<QComboBox*>(QStringLiteral("winner"));
      auto* pace = dialog->findChild<QComboBox*>(QStringLiteral("pace"));
      auto* seed = dialog->findChild<QLineEdit*>(QStringLiteral("seed"));
      auto* stopLoss = dialog->findChild<QLineEdit*>(QStringLiteral("stopLoss"));
      ASSERT_TRUE(strategy && unit && rolls && winner && pace && seed && stopLoss);
      *shown = Shown{strategy->currentText(), seed->text(),           stopLoss->text(),    unit->value(),
                     rolls->value(),          winner->currentIndex(), pace->currentIndex()};
      if (!change) {
        SaveDocPicture(dialog, "autoplay-dialog.png");
        dialog->reject();
        return;
      }
      strategy->setCurrentIndex(strategy->findText(QStringLiteral("molly.lua")));
      unit->setValue(5);
      rolls->setValue(30);
      winner->setCurrentIndex(1);  // parlay
      pace->setCurrentIndex(2);    // instant
      seed->setText(QStringLiteral("11"));
      stopLoss->setText(QStringLiteral("400"));  // more than these 30 rolls of $5 lose
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
  };
  auto open = [this] {
    Give("choose Game > Autoplay...", [this] { platform->MenuAction(kMenuAutoplay)->trigger(); });
    WaitUntil("the dialog", [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; });
  };
  Do("forget what an earlier dialog chose", [] { ForgetAutoplayChoices(); });
  open();
  Do("make the choices", fill(true, shownFirst));
  WaitUntil("the stretch has played", [] { return !AutoplayPlaying() && RollsPlayed() == 30; });
  Do("forget them but for the file", [] { ForgetAutoplayChoices(); });
  open();
  Do("read the dialog again", fill(false, shownAgain));
  CloseMainWindow();
  Play();

  EXPECT_EQ(shownFirst->strategy.toStdString(), "pass-odds");  // nothing chosen before: the first one
  EXPECT_EQ(shownFirst->rolls, 100);
  EXPECT_EQ(shownFirst->unit, 10);
  EXPECT_EQ(shownFirst->seed, QString());
  EXPECT_EQ(shownAgain->strategy.toStdString(), "molly.lua");
  EXPECT_EQ(shownAgain->unit, 5);
  EXPECT_EQ(shownAgain->rolls, 30);
  EXPECT_EQ(shownAgain->winner, 1);
  EXPECT_EQ(shownAgain->pace, 2);
  EXPECT_EQ(shownAgain->seed, QStringLiteral("11"));
  EXPECT_EQ(shownFirst->stopLoss, QString());
  EXPECT_EQ(shownAgain->stopLoss, QStringLiteral("400"));
  std::ifstream in(SettingsPath());
  std::stringstream ini;
  ini << in.rdbuf();
  EXPECT_NE(ini.str().find("[Autoplay]"), std::string::npos) << ini.str();
  EXPECT_NE(ini.str().find("rolls=30"), std::string::npos) << ini.str();
}

// Rolls past 65535 kept in the settings file come back as written.
TEST_F(AutoplayE2E, TheDialogOffersAgainRollsPastSixteenBits) {
  Do("a file that kept 100000 rolls", [] {
    WriteSettingsFile(std::string(kDefaultSettings) + "[Autoplay]\nrolls=100000\n");
    ForgetAutoplayChoices();
  });
  Give("Autoplay...", [this] { platform->MenuAction(kMenuAutoplay)->trigger(); });
  When(
      "the dialog", [] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; },
      [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* rolls = dialog->findChild<QSpinBox*>(QStringLiteral("rolls"));
        ASSERT_NE(rolls, nullptr);
        EXPECT_EQ(rolls->value(), 100000);
        dialog->reject();
      });
  CloseMainWindow();
  Play();
}

// A Lua error stops autoplay with a message box naming the file and line; the table stays as it stood,
// the caption is the game's again and the table is the player's.
TEST_F(AutoplayE2E, ALuaErrorStopsItWithTheFileAndLineAndLeavesTheTable) {
  const AutoplayChoice choice =
      LuaChoice("fails.lua",
                "function roll(t)\n  if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end\n"
                "  if t.rolls == 4 then error('four is enough') end\nend\n",
                AutoplayPace::Fast, AutoplayChoice{}.rolls);
  QMainWindow* window = platform->MainWindow();
  const QString caption = window->windowTitle();
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  auto said = std::make_shared<QString>();
  auto state = std::make_shared<nlohmann::json>();
  auto rolls = std::make_shared<int64_t>(0);
  WaitUntil("the message box", [said, state, rolls] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return false;
    *said = box->text();
    *state = WindowState();
    *rolls = RollsPlayed();
    box->buttons().front()->click();
    return true;
  });
  auto captionAfter = std::make_shared<QString>();
  auto playing = std::make_shared<bool>(true);
  Give("the table takes input again", [window, captionAfter, playing] {
    *captionAfter = window->windowTitle();
    *playing = AutoplayPlaying();
  });
  CloseMainWindow();
  Play();

  EXPECT_TRUE(said->contains(QStringLiteral("fails.lua:3: four is enough"))) << said->toStdString();
  EXPECT_EQ(*rolls, 4);
  EXPECT_EQ((*state)["bets"].value("passLineBet", 0), 5) << state->dump();
  EXPECT_EQ(*captionAfter, caption);
  EXPECT_FALSE(*playing);
}

// A strategy whose finalizer never returns (the collector runs it with every hook off, where only the
// watchdog could stop it, by ending the game) is refused where it gives one: the stretch ends with a
// message in the window, and the game goes on.
TEST_F(AutoplayE2E, AStrategyWithAFinalizerEndsTheStretchNeverTheGame) {
  const AutoplayChoice choice =
      LuaChoice("finalizer.lua",
                "keep = setmetatable({}, {__gc = function() while true do end end})\n"
                "function roll(t) if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end end\n",
                AutoplayPace::Instant, 50);
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  auto said = std::make_shared<QString>();
  WaitUntil("the message box", [said] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return false;
    *said = box->text();
    box->buttons().front()->click();
    return true;
  });
  auto playing = std::make_shared<bool>(true);
  Give("the table takes input again", [playing] { *playing = AutoplayPlaying(); });
  ClickTable(kChip5);
  WaitUntil("the player's chip", [] { return game.rackAmount == 5; });
  CloseMainWindow();
  Play();
  EXPECT_TRUE(
      said->contains(QStringLiteral("finalizer.lua:1: setmetatable: a strategy cannot give a table a finalizer")))
      << said->toStdString();
  EXPECT_FALSE(*playing);
}

// A slow strategy at Instant pace (each roll a long library call) leaves the window the player's: Escape is
// taken after the roll in progress, not after thousands of them, and the rolls played are in the journal.
TEST_F(AutoplayE2E, ASlowStrategyAtInstantPaceStillStopsOnEscape) {
  const AutoplayChoice choice = LuaChoice("slow.lua",
                                          "local big = {}\nfor i = 1, 400000 do big[i] = i end\n"
                                          "function roll(t)\n  table.move(big, 1, #big, 1, {})\n"
                                          "  if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end\nend\n",
                                          AutoplayPace::Instant, 20000);
  QMainWindow* window = platform->MainWindow();
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  auto rollsAtEscape = std::make_shared<int64_t>(0);
  When(
      "rolls played, the stretch between two slices of them",
      [] { return RollsPlayed() > 0 && QApplication::activeModalWidget() == nullptr; },
      [window, rollsAtEscape] {
        *rollsAtEscape = RollsPlayed();
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
      });
  auto summary = std::make_shared<QString>();
  WaitUntil("the summary shows", SummaryShown(summary));
  auto rolls = std::make_shared<int64_t>(0);
  Do("read the table", [rolls] { *rolls = RollsPlayed(); });
  CloseMainWindow();
  Play();
  // Each roll is a long call (far more than a slice over 2000 of them): the keys were looked at before.
  EXPECT_GT(*rollsAtEscape, 0);
  EXPECT_LT(*rollsAtEscape, 2000) << "the keys waited for a batch of rolls";
  EXPECT_LE(*rolls, *rollsAtEscape + 1) << "Escape waited for more rolls";
}

// A strategy whose every roll is one library call of about a second runs beside the window: the window takes
// the player's keys during the call, and Escape ends the stretch there and then, without the call's roll;
// the bet the call placed before it stands.
TEST_F(AutoplayE2E, EscapeDuringASecondLongCallOfTheStrategyEndsTheStretchAtOnce) {
  const AutoplayChoice choice = LuaChoice("slower.lua",
                                          "function roll(t)\n  if t.rolls == 0 then bet('passLine', 5) return end\n"
                                          "  bet('field', 5)\n  table.move({}, 1, 80000000, 1, {})\nend\n",
                                          AutoplayPace::Instant, 2000);
  QMainWindow* window = platform->MainWindow();
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  auto answered = std::make_shared<QElapsedTimer>();
  When(
      "the second roll's call in progress: its field bet placed, the roll not thrown",
      [] { return RollsPlayed() == 1 && game.fieldBet == 5; },
      [window, answered] {
        answered->start();
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
      });
  auto summary = std::make_shared<QString>();
  auto answerMs = std::make_shared<qint64>(-1);
  WaitUntil("the summary shows", [summary, answered, answerMs] {
    if (!SummaryShown(summary)()) return false;
    *answerMs = answered->elapsed();
    return true;
  });
  auto rolls = std::make_shared<int64_t>(0);
  auto field = std::make_shared<int32_t>(0);
  Do("read the table", [rolls, field] {
    *rolls = RollsPlayed();
    *field = game.fieldBet;
  });
  CloseMainWindow();
  Play();
  std::printf("Escape answered in %lld ms during a call of about a second\n", static_cast<long long>(*answerMs));
  EXPECT_GE(*answerMs, 0);
  EXPECT_LT(*answerMs, 1000) << "Escape waited for the strategy's call";
  EXPECT_EQ(*rolls, 1) << "the call in progress was played out";
  EXPECT_EQ(*field, 5);
  EXPECT_TRUE(summary->contains(QStringLiteral("this stretch: 1 rolls of slower.lua"))) << summary->toStdString();
}

// A strategy whose call never returns in one library call (where no instruction count can stop it) reaches
// the watchdog's limit: in the window the stretch ends with the watchdog's message, and the game goes on.
TEST_F(AutoplayE2E, AStrategyCallThatNeverReturnsEndsTheStretchNeverTheGame) {
  const AutoplayChoice choice =
      LuaChoice("endless.lua",
                "function roll(t)\n  if t.point == 0 and t.passLineBet == 0 then bet('passLine', 5) end\n"
                "  if t.rolls == 3 then string.rep('', math.maxinteger) end\nend\n",
                AutoplayPace::Fast, 50);
  Do("start autoplay", [choice] { StartAutoplay(choice, false); });
  auto said = std::make_shared<QString>();
  auto rolls = std::make_shared<int64_t>(0);
  WaitUntil("the message box", [said, rolls] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return false;
    *said = box->text();
    *rolls = RollsPlayed();
    box->buttons().front()->click();
    return true;
  });
  auto playing = std::make_shared<bool>(true);
  Give("the table takes input again", [playing] { *playing = AutoplayPlaying(); });
  ClickTable(kChip5);
  WaitUntil("the player's chip", [] { return game.rackAmount == 5; });
  CloseMainWindow();
  Play();
  EXPECT_TRUE(said->contains(QStringLiteral("endless.lua: the script used more than 5 seconds of CPU time")))
      << said->toStdString();
  EXPECT_EQ(*rolls, 3);
  EXPECT_FALSE(*playing);
}

}  // namespace
