// The Qt platform's settings folder, tone and help window.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstdlib>
#include <optional>

#include "platform/qt/spoken_note.h"
#include "tests/platform_qt/qt_test_support.h"

namespace {

int menuCalls = 0;
void CountMenu() {
  ++menuCalls;
}
void Ignore() {}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; the calls here pass
  // string literals. A null value unsets the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv or unsetenv runs, because the pointer from getenv may
    // not survive either. An empty optional means the variable was not set, which differs from set
    // but empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

class ServicesTest : public QtPlatformTest {};

// Each case changes the environment after SetUp has built the platform, so the folder has to
// follow the variables as they are at the time of the call.
TEST_F(ServicesTest, SettingsLiveInTheConfigFolder) {
  QTemporaryDir config, home;
  ASSERT_TRUE(config.isValid() && home.isValid());
  struct Case {
    const char* rule;
    const char* xdg;  // nullptr: unset
    QString folder;
  };
  // The first case holds a c_str() pointer into this string, so it must live as long as the table.
  const std::string configPath = config.path().toStdString();
  const Case cases[] = {
      {"under $XDG_CONFIG_HOME", configPath.c_str(), config.path() + "/zandek"},
      {"unset: under ~/.config", nullptr, home.path() + "/.config/zandek"},
      {"relative: ignored", "relative/path", home.path() + "/.config/zandek"},
  };
  ScopedEnv homeEnv("HOME", home.path().toLocal8Bit().constData());
  for (const Case& c : cases) {
    // Restored at the end of each pass, so no case sees the previous one's value.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    const QString file = c.folder + "/Zandek!.ini";
    // The last two cases share one folder: without this, the file written by the second would fail
    // the third's check that none exists yet.
    QFile::remove(file);
    EXPECT_EQ(QtPlatform::SettingsFolder(), c.folder.toStdString()) << c.rule;
    EXPECT_FALSE(platform->FileExists("Zandek!.ini")) << c.rule;
    EXPECT_EQ(platform->GetPrivateProfileInt("Zandek!", "Cash", 1000, "Zandek!.ini"), 1000) << c.rule;
    platform->WritePrivateProfileString("Zandek!", "Cash", "500", "Zandek!.ini");
    EXPECT_TRUE(QFile::exists(file)) << c.rule;
    EXPECT_TRUE(platform->FileExists("Zandek!.ini")) << c.rule;
    EXPECT_EQ(platform->GetPrivateProfileInt("Zandek!", "Cash", 1000, "Zandek!.ini"), 500) << c.rule;
    // The file exists by now but has no such key, so the default comes back.
    EXPECT_EQ(platform->GetPrivateProfileInt("Zandek!", "Odds", 2, "Zandek!.ini"), 2) << c.rule;
  }
}

TEST_F(ServicesTest, ToneLastsItsTicksAndDropsInputForTheMainWindow) {
  menuCalls = 0;
  platform->SetHandlers(CountMenu, Ignore);
  platform->BuildMenu({"&Action", "R&oll   R Btn", ""});
  Drain();
  // Falls due inside the tone, which lasts about 165 ms.
  QTimer::singleShot(30, [this] { platform->MenuAction(1)->trigger(); });
  QElapsedTimer clock;
  clock.start();
  platform->Tone(440, 2);
  // For length 2 this is 3 * 1000 / 18.2 = 164.8, cut to 164 ms.
  EXPECT_GE(clock.elapsed(), qint64(3 * 1000 / 18.2)) << "length + 1 ticks of 1/18.2 s";
  EXPECT_EQ(menuCalls, 0) << "no handler runs during a tone";
  EXPECT_EQ(platform->PendingRecords(), 0u) << "the item chosen during the tone is not kept for later";
  // Three more polls would catch an item that was merely delayed, not dropped.
  EXPECT_FALSE(PollUntil([](const EventRecord& e) { return e.eventKind == EventMenu; }, 3));
  EXPECT_EQ(menuCalls, 0);

  // Below 20 Hz the speaker is silent but the tick still passes: the roll's pacing with sound off.
  clock.restart();
  platform->Tone(19, 0);
  // Length 0 still makes one tick: 54.9, cut to 54 ms.
  EXPECT_GE(clock.elapsed(), qint64(1000 / 18.2));
}

TEST_F(ServicesTest, HelpOpensTheIndexInTheGamesOwnWindow) {
  platform->WinHelp();
  QTextBrowser* help = platform->HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->window(), platform->HelpFrame());
  EXPECT_EQ(platform->HelpFrame()->windowTitle(), QStringLiteral("ZANDEK! Help"));
  EXPECT_EQ(help->windowModality(), Qt::NonModal);
  EXPECT_EQ(help->source(), QUrl("qrc:/help/index.html"));
  EXPECT_FALSE(help->openExternalLinks());
  platform->WinHelp();
  EXPECT_EQ(platform->HelpWindow(), help) << "one help window, reused";

  ASSERT_TRUE(QFile::exists(":/help/index.html")) << "the help pages are linked into every Qt program";
  EXPECT_FALSE(help->document()->isEmpty());
  // Kept for comparison, since a changed source alone would not prove that another page was
  // loaded.
  const QString index = help->toPlainText();
  emit help->anchorClicked(QUrl("craps.html"));  // a link of the index, as the player clicks it
  EXPECT_EQ(help->source(), QUrl("qrc:/help/craps.html"));
  EXPECT_FALSE(help->document()->isEmpty());
  EXPECT_NE(help->toPlainText(), index);
  emit help->anchorClicked(QUrl("https://example.org/"));
  EXPECT_EQ(help->source(), QUrl("qrc:/help/craps.html")) << "links out of the help lead nowhere";
  // The window still shows the craps page here, so this call has to reset the source.
  platform->WinHelp();
  EXPECT_EQ(help->source(), QUrl("qrc:/help/index.html")) << "help opens at the index again";
}

TEST_F(ServicesTest, TabInTheHelpSpeaksTheLinkItReachesAndEnterFollowsIt) {
  platform->WinHelp();
  QTextBrowser* help = platform->HelpWindow();
  ASSERT_NE(help, nullptr);
  const SpokenNote* note = SpokenNote::Beside(help);
  ASSERT_NE(note, nullptr) << "the help speaks through a notification of its own";
  help->setFocus();
  std::vector<QString> said;
  // Sends one key and records the line the note holds right afterwards.
  const auto key = [&](Qt::Key k) {
    QTest::keyClick(help, k);
    said.push_back(note->Line());
  };
  key(Qt::Key_Tab);
  EXPECT_EQ(said.back(), QStringLiteral("What craps is, link"));
  key(Qt::Key_Tab);
  // QTextBrowser selects the link that Tab reaches, so the spoken line is checked against the
  // selection, with its white space collapsed.
  EXPECT_EQ(said.back(), help->textCursor().selectedText().simplified() + QStringLiteral(", link"));
  EXPECT_EQ(said.back(), QStringLiteral("Playing at this table, link"));
  // Steps back from the second link to the first, which is the one Enter follows below.
  key(Qt::Key_Backtab);
  EXPECT_EQ(said.back(), QStringLiteral("What craps is, link"));
  // Enter on a link follows it.
  QTest::keyClick(help, Qt::Key_Return);
  EXPECT_EQ(help->source(), QUrl("qrc:/help/craps.html"));
}
