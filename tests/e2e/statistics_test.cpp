// The Statistics window in the real game: the kept sessions of the state folder and the one being played.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/main_journal.h"
#include "app/main_session.h"
#include "app/main_statistics.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "platform/qt/qt_widgets.h"
#include "session/play_time.h"
#include "tests/e2e/e2e_support.h"

namespace {

class StatisticsE2E : public E2ETest {
 protected:
  void SetUp() override {
    E2ETest::SetUp();
    platform->SetInstantTones(true);
    WireSession(*platform);
    WireStatistics(*platform);
    OpenGame();
    TellTableEvent(TableEvent::Opened);
  }
  void TearDown() override {
    UnwireStatistics();
    UnwireSession();
    E2ETest::TearDown();
  }
  QTemporaryDir state;
  ScopedEnv stateHome{"XDG_STATE_HOME", state.path().toStdString()};
};

// Two kept sessions (a winning pass line of 10 and a losing one) and this one's two rolls add up; a file
// that is not a script is named, not counted.
TEST_F(StatisticsE2E, CountsTheKeptSessionsAndTheOneBeingPlayed) {
  ASSERT_TRUE(QDir().mkpath(KeptSessionsFolder()));
  auto keep = [](const char* name, const char* text) {
    QFile file(QDir(KeptSessionsFolder()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  keep("2026-01-01.zsession",
       "# started 2026-01-01T20:00:00Z\nmenu 1\nmenu 17 amount=10\n# at 2026-01-01T20:09:00Z\nroll 5 6\n");
  keep("2026-01-02.zsession", "menu 1\nmenu 17 amount=10\nroll 1 1\n");
  keep("broken.zsession", "roll 9 9\n");
  RollTo(2, 3);
  RollTo(0, 0);
  ChooseMenu("&Game", "S&tatistics...");
  WaitForWindow(QStringLiteral("ZANDEK! Statistics"));
  Do("read the figures", [] {
    const QString text = StatisticsWindowText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sessions: 3\nRolls: 4\nTime played: 9 min\nNet: $0\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Best session: +$10 (2026-01-01.zsession)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Worst session: -$10 (2026-01-02.zsession)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("broken.zsession: line 1: face 9 is not 1 to 6"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("too few rolls to judge the dice"))) << text.toStdString();
    // The charts above the figures: a bar for each total rolled (11 and 2 were), none for a total that was
    // not (12), and each session's net, oldest first: +$10 green above the line, -$10 red below it.
    PictureArea* charts = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* area = w->findChild<PictureArea*>(QStringLiteral("statisticsCharts"))) charts = area;
    ASSERT_NE(charts, nullptr);
    const QImage& image = charts->Surface();
    auto at = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(at(38 + 9 * 20 + 8, 150), 0x7878DCu);   // 11
    EXPECT_EQ(at(38 + 0 * 20 + 8, 150), 0x7878DCu);   // 2
    EXPECT_EQ(at(38 + 10 * 20 + 8, 150), 0xFFFFFFu);  // 12
    EXPECT_EQ(at(360, 89), 0x008000u);
    EXPECT_EQ(at(430, 93), 0xC00000u);
    EXPECT_EQ(at(360, 93), 0xFFFFFFu);
    if (const char* folder = std::getenv("ZANDEK_DOC_PICTURES"); folder != nullptr && folder[0] != '\0')
      charts->window()->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("statistics-charts.png"));
  });
  CloseMainWindow();
  Play();
}

// Escape closes the window, as it closes every side window, and so does Enter on its default button, Close.
TEST_F(StatisticsE2E, EscapeAndEnterCloseTheWindow) {
  const QString title = QStringLiteral("ZANDEK! Statistics");
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    ChooseMenu("&Game", "S&tatistics...");
    PressKey(title, key);
    WaitUntilClosed(title);
  }
  CloseMainWindow();
  Play();
}

// With the journal kept, a game ended by New is kept in the folder and the game in play counts from the new
// game on: nothing is counted twice. The window stamps the kept game's lines with the time it was played.
TEST_F(StatisticsE2E, AGameEndedByNewIsCountedOnceAndCarriesItsTime) {
  const int64_t begun = QDateTime::currentSecsSinceEpoch();
  WireJournal(platform->MainWindow(), false);
  RollTo(2, 3);
  RollTo(0, 0);
  ChooseMenu("&Game", "&New");
  WaitUntil("the ended game kept", [] {
    return !QDir(KeptSessionsFolder()).entryList({QStringLiteral("zandek-*.zsession")}, QDir::Files).isEmpty();
  });
  RollTo(1, 1);
  ChooseMenu("&Game", "S&tatistics...");
  WaitForWindow(QStringLiteral("ZANDEK! Statistics"));
  Do("read the figures", [begun] {
    const QString text = StatisticsWindowText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sessions: 2\nRolls: 3\nTime played: "))) << text.toStdString();
    const QDir kept(KeptSessionsFolder());
    QFile file(kept.filePath(kept.entryList({QStringLiteral("zandek-*.zsession")}, QDir::Files).value(0)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int stamps = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
      int64_t when = 0;
      bool started = false;
      if (!ReadTimeStamp(line.toStdString(), when, started)) continue;
      ++stamps;
      EXPECT_TRUE(started) << "the game's first stamp is where it began to run";
      EXPECT_GE(when, begun);
      EXPECT_LE(when, QDateTime::currentSecsSinceEpoch());
    }
    EXPECT_EQ(stamps, 1);
  });
  CloseMainWindow();
  Play();
  UnwireJournal();
}

}  // namespace
