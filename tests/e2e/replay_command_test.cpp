// The zandek executable started with --replay FILE as a player starts it from a terminal, offscreen: the
// script plays to its end, then the table is handed over or (--quit) the game ends; bad input ends it
// with a message and status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace {

// Seven command lines among comments and blanks: a Field bet of $5 won on aces (taken down), then a
// seven.
const char* const kScript =
    "# a short evening\n"
    "config cash=500 minimum=5\n"
    "menu 1\n"
    "\n"
    "click 130 430\n"
    "click 300 300\n"
    "   # the Field\n"
    "roll 1 1\n"
    "winner takedown\n"
    "roll 2 5\n";

struct Ended {
  bool finished = false, crashed = false;
  int status = -1;
  std::string out, err;
};

class ZandekReplay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  QString Write(const QString& name, const std::string& text) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return path;
  }

  // The game's own settings folder, a script played without pauses, and (under LeakSanitizer) the
  // libraries' state left at the game's std::exit not counted.
  void Prepare(QProcess& game) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder_.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("ZANDEK_REPLAY_PACE_MS"), QStringLiteral("0"));
    const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               (lsan.isEmpty() ? QString() : lsan + QLatin1Char(':')) +
                   QStringLiteral("suppressions=" ZANDEK_SOURCE_DIR "/tests/e2e/lsan-child.supp"));
    game.setProcessEnvironment(env);
    game.setProgram(QStringLiteral(ZANDEK_BINARY_DIR "/zandek"));
  }

  Ended Start(const QStringList& arguments) {
    QProcess game;
    Prepare(game);
    game.setArguments(arguments);
    game.start();
    Ended r;
    r.finished = game.waitForFinished(60000);
    if (!r.finished) game.kill(), game.waitForFinished();
    r.crashed = game.exitStatus() == QProcess::CrashExit;
    r.status = game.exitCode();
    r.out = game.readAllStandardOutput().toStdString();
    r.err = game.readAllStandardError().toStdString();
    return r;
  }

  std::string Settings() const {
    QFile file(folder_.filePath(QStringLiteral("config/zandek/Zandek!.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
  }

  QTemporaryDir folder_;
};

// Every command line played, counted without comments and blanks; the game ends as when the player
// closes it, and the script's settings stayed the table's own: the first start's defaults are saved.
TEST_F(ZandekReplay, AScriptPlaysToItsEndAndQuitEndsTheGame) {
  const Ended r =
      Start({QStringLiteral("--replay"), Write(QStringLiteral("evening.zsession"), kScript), QStringLiteral("--quit")});
  ASSERT_TRUE(r.finished) << r.err;
  EXPECT_FALSE(r.crashed) << r.err;
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "replay done: 7 lines\n");
  EXPECT_EQ(r.err.find("zandek:"), std::string::npos) << r.err;
  const std::string settings = Settings();
  EXPECT_NE(settings.find("Cash=1000\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Minimum=1\n"), std::string::npos) << settings;
}

// Without --quit the table is the player's once the script has played: the game keeps running.
TEST_F(ZandekReplay, WithoutQuitTheTableIsHandedOver) {
  QProcess game;
  Prepare(game);
  game.setArguments({QStringLiteral("--replay=") + Write(QStringLiteral("evening.zsession"), kScript)});
  game.start();
  std::string out;
  while (out.find('\n') == std::string::npos && game.waitForReadyRead(60000))
    out += game.readAllStandardOutput().toStdString();
  EXPECT_EQ(out, "replay done: 7 lines\n");
  EXPECT_FALSE(game.waitForFinished(500)) << game.readAllStandardError().toStdString();
  EXPECT_EQ(game.state(), QProcess::Running);
  game.kill();
  game.waitForFinished();
}

// A file that cannot be read (a fifo, a device and a folder among them), a faulty line (after the lines
// before it have played), a line the script reader refuses (as zandek-sim replay does) and a command line
// the game cannot take: one clear line on standard error, status 2, no crash and no "replay done".
TEST_F(ZandekReplay, BadInputEndsTheGameWithAMessageAndStatusTwo) {
  const QString missing = folder_.filePath(QStringLiteral("nowhere.zsession"));
  const QString faulty = Write(QStringLiteral("faulty.zsession"), "menu 1\nclick 130 430\n\nroll 9 1\nroll 1 1\n");
  const QString unknown = Write(QStringLiteral("unknown.zsession"), "# fine so far\njump 3\n");
  const QString nonUtf8 = Write(QStringLiteral("bytes.zsession"), "menu 1\nclick 1\xff 2\n");
  // A comment past the line limit whose tail would be a bet, were the line cut at the limit; a line of a
  // megabyte after two short ones; a fifo no one writes to (reading it would wait for ever).
  const QString longComment =
      Write(QStringLiteral("long.zsession"), "menu 1\n#" + std::string(65535, ' ') + "menu 17 amount=500\nroll 3 4\n");
  const QString longLine =
      Write(QStringLiteral("mega.zsession"), "menu 1\nroll 3 4\n#" + std::string(1 << 20, 'x') + "\nroll 1 1\n");
  const QString fifo = folder_.filePath(QStringLiteral("fifo.zsession"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QStringList arguments;
    std::string message;
  } cases[] = {
      {{QStringLiteral("--replay"), missing, QStringLiteral("--quit")},
       "zandek: cannot read " + missing.toStdString() + ": No such file or directory\n"},
      {{QStringLiteral("--replay"), faulty, QStringLiteral("--quit")},
       "zandek: " + faulty.toStdString() + ": line 4: "},
      {{QStringLiteral("--quit"), QStringLiteral("--replay"), unknown},
       "zandek: " + unknown.toStdString() + ": line 2: "},
      {{QStringLiteral("--replay"), longComment, QStringLiteral("--quit")},
       "zandek: " + longComment.toStdString() + ": line 2: longer than 65536 bytes\n"},
      {{QStringLiteral("--replay"), longLine, QStringLiteral("--quit")},
       "zandek: " + longLine.toStdString() + ": line 3: longer than 65536 bytes\n"},
      {{QStringLiteral("--replay"), nonUtf8, QStringLiteral("--quit")},
       "zandek: " + nonUtf8.toStdString() + ": line 2: not valid UTF-8\n"},
      {{QStringLiteral("--replay"), fifo, QStringLiteral("--quit")},
       "zandek: cannot read " + fifo.toStdString() + ": it is not a plain file\n"},
      {{QStringLiteral("--replay"), QStringLiteral("/dev/zero"), QStringLiteral("--quit")},
       "zandek: cannot read /dev/zero: it is not a plain file\n"},
      {{QStringLiteral("--replay"), folder_.path(), QStringLiteral("--quit")},
       "zandek: cannot read " + folder_.path().toStdString() + ": it is a folder\n"},
      {{QStringLiteral("--quit")}, "zandek: --quit goes with --replay FILE or --autoplay\n"},
      {{QStringLiteral("--replay")}, "zandek: --replay needs a script file\n"},
      {{QStringLiteral("--replay=")}, "zandek: --replay needs a script file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const Ended r = Start(c.arguments);
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_FALSE(r.crashed) << r.err;
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("replay done"), std::string::npos) << r.out;
  }
}

}  // namespace
