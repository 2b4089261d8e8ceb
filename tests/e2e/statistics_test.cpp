// The Statistics window in the real game: the kept sessions of the state folder and the one being played.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/main_session.h"
#include "app/main_statistics.h"
#include "model/game_state.h"
#include "model/menu_items.h"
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
  keep("2026-01-01.zsession", "menu 1\nmenu 17 amount=10\nroll 5 6\n");
  keep("2026-01-02.zsession", "menu 1\nmenu 17 amount=10\nroll 1 1\n");
  keep("broken.zsession", "roll 9 9\n");
  RollTo(2, 3);
  RollTo(0, 0);
  ChooseMenu("&Game", "S&tatistics...");
  WaitForWindow(QStringLiteral("ZANDEK! Statistics"));
  Do("read the figures", [] {
    const QString text = StatisticsWindowText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sessions: 3\nRolls: 4\nNet: $0\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Best session: +$10 (2026-01-01.zsession)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Worst session: -$10 (2026-01-02.zsession)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("broken.zsession: line 1: face 9 is not 1 to 6"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("too few rolls to judge the dice"))) << text.toStdString();
  });
  CloseMainWindow();
  Play();
}

}  // namespace
