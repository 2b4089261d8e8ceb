// zandek --autoplay started as a player starts it from a terminal, offscreen: every strategy plays the
// bets and throws the dice zandek-sim run throws with the same seed, and a bad strategy or option ends it.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "model/version.h"

namespace {

// A run that timed out or never started shows in finished alone as false, so the tests assert it
// before they trust the rest. The other fields then hold whatever QProcess reports for such a run.
struct Ended {
  bool finished = false, crashed = false;
  int status = -1;
  std::string out, err;
};

// Whole dollars and a count. A key missing from the simulator's JSON reads as 0 here, so a zero
// alone does not prove that the key was there.
struct SimFigures {
  long long wagered = 0, net = 0, topUps = 0;
};

// GoogleTest builds a new fixture for each test, so each test has its own folder. The runs within
// one test share it, and with it the settings and state an earlier run left behind.
class ZandekAutoplay : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no program is started with paths
  // built from a folder that could not be made.
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  // Blocks until the program ends or two minutes pass, then returns both output streams whole. The
  // process is local to the call, so runs follow one another and never overlap.
  Ended Start(const QString& program, const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Both XDG folders point into the temporary folder, so a run neither reads nor changes the
    // settings and journal of whoever runs the tests. The journal test relies on the state path
    // set here.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder_.filePath(QStringLiteral("state")));
    // No pauses between rolls at Fast pace either: the stretches are judged by where they end.
    env.insert(QStringLiteral("ZANDEK_REPLAY_PACE_MS"), QStringLiteral("0"));
    // Options already set by the caller are kept and the suppression file is joined with a colon:
    // "verbosity=1" becomes "verbosity=1:suppressions=...". Overwriting the variable would drop
    // the caller's options for the child.
    const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               (lsan.isEmpty() ? QString() : lsan + QLatin1Char(':')) +
                   QStringLiteral("suppressions=" ZANDEK_SOURCE_DIR "/tests/e2e/lsan-child.supp"));
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    Ended r;
    // Waiting also drains the child's pipes into QProcess's buffers, so a talkative run does not
    // stall on a full pipe before its output is read below.
    r.finished = process.waitForFinished(120000);
    // The comma puts both calls under the if. The second wait lets the kill take effect, so the
    // status and the output read next are final.
    if (!r.finished) process.kill(), process.waitForFinished();
    // A child ended by the kill above also counts as a crash exit, so a timeout gives finished
    // false and crashed true. The exit code means something only after a normal exit.
    r.crashed = process.exitStatus() == QProcess::CrashExit;
    r.status = process.exitCode();
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
  }

  Ended Game(const QStringList& arguments) const {
    return Start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek"), arguments);
  }

  // zandek-sim run of one table with the strategy's arguments.
  SimFigures Sim(const QStringList& strategy, int seed, int rolls) const {
    const Ended r = Start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"),
                          QStringList{QStringLiteral("run")} + strategy +
                              QStringList{QStringLiteral("--seed"), QString::number(seed), QStringLiteral("--rolls"),
                                          QString::number(rolls), QStringLiteral("--jobs"), QStringLiteral("1"),
                                          QStringLiteral("--json")});
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return. After a failed run the JSON is likely empty and the figures come back as zeros, next
    // to the failure reported here.
    EXPECT_EQ(r.status, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    // The values fill the struct by position, so their order must stay that of its fields:
    // wagered, net, topUps.
    return SimFigures{o.value(QStringLiteral("wagered")).toInteger(), o.value(QStringLiteral("net")).toInteger(),
                      o.value(QStringLiteral("topUps")).toInteger()};
  }

  // The bytes go out as given, without line-end translation. The file is flushed and closed when
  // the function returns, so a child given the path sees the whole text.
  QString Write(const QString& name, const std::string& text) const {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return path;
  }

  // The folder is deleted with the fixture, after the test body, so paths handed out by Write stay
  // good for every run of the test.
  QTemporaryDir folder_;
};

// "--strategy NAME" or "--strategy-file FILE" for zandek-sim, the one word for zandek --autoplay.
struct Strategy {
  QString word;
  bool lua;
};

// The order matters: StopsWhereTheSimulatorWouldTopUp takes come-odds by its index, 2. Scripts are
// named by full path, so the tests do not depend on the working directory.
const Strategy kStrategies[] = {
    {QStringLiteral("pass-odds"), false},
    {QStringLiteral("dont-pass-lay"), false},
    {QStringLiteral("come-odds"), false},
    {QStringLiteral("place-6-8"), false},
    {QStringLiteral("iron-cross"), false},
    {QStringLiteral("field"), false},
    {QStringLiteral("hardways"), false},
    {QStringLiteral("any-seven"), false},
    {QStringLiteral(ZANDEK_SOURCE_DIR "/sim/strategies/iron_cross.lua"), true},
    {QStringLiteral(ZANDEK_SOURCE_DIR "/sim/strategies/martingale.lua"), true},
};

QStringList SimStrategy(const Strategy& s) {
  return {s.lua ? QStringLiteral("--strategy-file") : QStringLiteral("--strategy"), s.word};
}

// "autoplay done: N rolls, wagered W, net X" read back; false when the output has no such line.
bool ReadDone(const std::string& out, long long& rolls, long long& wagered, long long& net) {
  const size_t at = out.find("autoplay done: ");
  if (at == std::string::npos) return false;
  char end = 0;
  // The fourth conversion takes the character after the net and must find the line's end. "net
  // -35" and a newline gives 4 and passes; "net -35.5" leaves '.' in end and fails, as does a line
  // cut off after the number.
  return std::sscanf(out.c_str() + at, "autoplay done: %lld rolls, wagered %lld, net %lld%c", &rolls, &wagered, &net,
                     &end) == 4 &&
         end == '\n';
}

// Seeds 3 and 6 need no top-up in 500 rolls for any of them.
TEST_F(ZandekAutoplay, PlaysEveryStrategyAsTheSimulatorDoes) {
  for (const int seed : {3, 6}) {
    for (const Strategy& s : kStrategies) {
      SCOPED_TRACE(s.word.toStdString() + " seed " + std::to_string(seed));
      const SimFigures sim = Sim(SimStrategy(s), seed, 500);
      // The window stops where the simulator would top up, so the two runs can be compared over
      // all 500 rolls only when no top-up falls among them.
      ASSERT_EQ(sim.topUps, 0) << "pick a seed whose run needs no top-up";
      const Ended r = Game({QStringLiteral("--autoplay"), s.word, QStringLiteral("--seed"), QString::number(seed),
                            QStringLiteral("--rolls"), QStringLiteral("500"), QStringLiteral("--pace"),
                            QStringLiteral("instant"), QStringLiteral("--quit")});
      ASSERT_TRUE(r.finished) << r.err;
      EXPECT_FALSE(r.crashed) << r.err;
      EXPECT_EQ(r.status, 0) << r.err;
      long long rolls = 0, wagered = 0, net = 0;
      ASSERT_TRUE(ReadDone(r.out, rolls, wagered, net)) << r.out;
      EXPECT_EQ(rolls, 500);
      EXPECT_EQ(wagered, sim.wagered);
      EXPECT_EQ(net, sim.net);
    }
  }
}

// Where the simulator's teller machine tops the cash up, the window stops before that roll: the rolls
// before it are the simulator's to the dollar, and one roll more is where the top-up came.
TEST_F(ZandekAutoplay, StopsWhereTheSimulatorWouldTopUp) {
  const Strategy& s = kStrategies[2];  // come-odds: seed 1 runs out of cash inside 500 rolls
  // Guards the premise: with no top-up in the run, the window would have no reason to stop and the
  // checks below would test nothing.
  ASSERT_GE(Sim(SimStrategy(s), 1, 500).topUps, 1);
  for (const char* pace : {"instant", "fast"}) {
    SCOPED_TRACE(pace);
    const Ended r = Game({QStringLiteral("--autoplay"), s.word, QStringLiteral("--seed"), QStringLiteral("1"),
                          QStringLiteral("--rolls"), QStringLiteral("500"), QStringLiteral("--pace"),
                          QString::fromLatin1(pace), QStringLiteral("--quit")});
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    // "autoplay stopped before roll N: the cash ($C) would not cover ..."
    const size_t said = r.out.find("autoplay stopped before roll ");
    ASSERT_NE(said, std::string::npos) << r.out;
    int at = 0;
    long long cash = 0;
    // sscanf counts conversions only, so a result of 2 says nothing of the text after the cash.
    // The search for ") would not cover" from the same place checks that part.
    ASSERT_EQ(std::sscanf(r.out.c_str() + said, "autoplay stopped before roll %d: the cash ($%lld)", &at, &cash), 2)
        << r.out;
    EXPECT_NE(r.out.find(") would not cover", said), std::string::npos) << r.out;
    long long rolls = 0, wagered = 0, net = 0;
    ASSERT_TRUE(ReadDone(r.out, rolls, wagered, net)) << r.out;
    // Rolls are numbered from 1 and the named one was not thrown: a stop before roll 212 leaves
    // 211 played.
    EXPECT_EQ(rolls, at - 1);
    const SimFigures before = Sim(SimStrategy(s), 1, at - 1);
    EXPECT_EQ(before.topUps, 0);
    EXPECT_EQ(wagered, before.wagered);
    EXPECT_EQ(net, before.net);
    // With the run one roll shorter, which had no top-up, this pins the place exactly: a stop one
    // roll early or late would break one of the two checks.
    EXPECT_EQ(Sim(SimStrategy(s), 1, at).topUps, 1);
  }
}

// A stop-loss or a goal ends the stretch after the roll that reaches it, where the simulator's session of
// the same bankroll, seed and limits ends: the same rolls, wagered and net.
TEST_F(ZandekAutoplay, EndsAtTheStopLossOrTheGoalAsTheSimulatorsSessionDoes) {
  // The goal is a level of money and not an amount won: from $1000, a goal of $1100 is reached by
  // winning $100. The stop-loss is the amount lost, so $200 is reached at $800.
  const struct {
    const char* strategy;
    const char* option;
    const char* dollars;
    const char* end;  // the end's key in zandek-sim's JSON
    const char* said;
  } cases[] = {
      {"field", "--stop-loss", "200", "stopLoss", "the stop-loss of $200 was reached"},
      {"iron-cross", "--win-goal", "1100", "goal", "the goal of $1100 was reached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Sim() plays a plain run of rolls, so the session's bankroll and limits are passed to Start
    // directly. A single session makes the JSON's totals those of that one session.
    const Ended sim =
        Start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"),
              {QStringLiteral("run"), QStringLiteral("--strategy"), QLatin1String(c.strategy), QStringLiteral("--seed"),
               QStringLiteral("3"), QStringLiteral("--bankroll"), QStringLiteral("1000"), QStringLiteral("--sessions"),
               QStringLiteral("1"), QStringLiteral("--session-rolls"), QStringLiteral("5000"), QLatin1String(c.option),
               QLatin1String(c.dollars), QStringLiteral("--json")});
    ASSERT_EQ(sim.status, 0) << sim.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(sim.out)).object();
    // The one session must have ended by this limit and not by running out of rolls or money, or
    // its figures would say nothing of the limit. A missing key on the way down reads as 0 and
    // fails here.
    ASSERT_EQ(o.value(QStringLiteral("ends"))
                  .toObject()
                  .value(QLatin1String(c.end))
                  .toObject()
                  .value(QStringLiteral("sessions"))
                  .toInteger(),
              1)
        << sim.out;
    const Ended r =
        Game({QStringLiteral("--autoplay"), QLatin1String(c.strategy), QStringLiteral("--seed"), QStringLiteral("3"),
              QStringLiteral("--rolls"), QStringLiteral("5000"), QStringLiteral("--pace"), QStringLiteral("instant"),
              QLatin1String(c.option), QLatin1String(c.dollars), QStringLiteral("--quit")});
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    long long rolls = 0, wagered = 0, net = 0;
    ASSERT_TRUE(ReadDone(r.out, rolls, wagered, net)) << r.out;
    EXPECT_EQ(rolls, o.value(QStringLiteral("rolls")).toInteger());
    EXPECT_EQ(wagered, o.value(QStringLiteral("wagered")).toInteger());
    EXPECT_EQ(net, o.value(QStringLiteral("net")).toInteger());
  }
}

// Recorded dice at the table: the throws of a recorded run, at every pace, give the run's figures, and the
// stretch ends with the file and says so.
TEST_F(ZandekAutoplay, RecordedDiceArePlayedInOrderAndEndTheStretch) {
  const QString record = folder_.filePath(QStringLiteral("record.zsession"));
  const Ended sim =
      Start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"),
            {QStringLiteral("run"), QStringLiteral("--strategy"), QStringLiteral("come-odds"), QStringLiteral("--seed"),
             QStringLiteral("12"), QStringLiteral("--rolls"), QStringLiteral("120"), QStringLiteral("--jobs"),
             QStringLiteral("1"), QStringLiteral("--record"), record, QStringLiteral("--json")});
  ASSERT_EQ(sim.status, 0) << sim.err;
  const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(sim.out)).object();
  ASSERT_EQ(o.value(QStringLiteral("topUps")).toInteger(), 0);
  // Watch shows every roll for a moment: its stretch is the file's first rolls, the record's to the dollar.
  const struct {
    const char* pace;
    // 1000 asks for more than the 120 throws recorded, so the file ends the stretch; 4 stays
    // inside it, so the roll count does.
    int rolls;
  } cases[] = {{"instant", 1000}, {"fast", 1000}, {"watch", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pace);
    // No seed: the window's own dice would differ; the file's throws are the record's.
    const Ended r = Game({QStringLiteral("--autoplay"), QStringLiteral("come-odds"), QStringLiteral("--rolls"),
                          QString::number(c.rolls), QStringLiteral("--pace"), QLatin1String(c.pace),
                          QStringLiteral("--dice"), record, QStringLiteral("--quit")});
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    long long rolls = 0, wagered = 0, net = 0;
    ASSERT_TRUE(ReadDone(r.out, rolls, wagered, net)) << r.out;
    // Seed 12 throws the same dice however many rolls are asked for, so a 4-roll simulator run
    // gives the figures of the record's first 4 throws. The longer cases use up the record and
    // take its own totals.
    const SimFigures first =
        c.rolls < 120
            ? Sim({QStringLiteral("--strategy"), QStringLiteral("come-odds")}, 12, c.rolls)
            : SimFigures{o.value(QStringLiteral("wagered")).toInteger(), o.value(QStringLiteral("net")).toInteger(), 0};
    EXPECT_EQ(rolls, std::min(c.rolls, 120));
    EXPECT_EQ(wagered, first.wagered);
    EXPECT_EQ(net, first.net);
    // Compares two truths, so the message must appear when the file ran out and must be absent
    // when the stretch ended first.
    EXPECT_EQ(r.out.find("the recorded dice ended after 120 throws") != std::string::npos, c.rolls > 120) << r.out;
  }
}

// The session journal follows a stretch played at speed, its bets with its rolls: zandek-sim replay of it
// ends with the money the stretch says it made (cash and bets standing: the starting $1000 and the net).
TEST_F(ZandekAutoplay, TheJournalOfAStretchAtSpeedReplaysToItsNet) {
  for (const char* pace : {"instant", "fast"}) {
    SCOPED_TRACE(pace);
    const Ended r = Game({QStringLiteral("--autoplay"), QStringLiteral("pass-odds"), QStringLiteral("--seed"),
                          QStringLiteral("3"), QStringLiteral("--rolls"), QStringLiteral("300"),
                          QStringLiteral("--pace"), QString::fromLatin1(pace), QStringLiteral("--quit")});
    ASSERT_TRUE(r.finished) << r.err;
    long long rolls = 0, wagered = 0, net = 0;
    ASSERT_TRUE(ReadDone(r.out, rolls, wagered, net)) << r.out;
    // Both paces leave their journal at this path in the same folder, so the roll count below
    // matches only if the file holds the latest stretch alone.
    const QString journal = folder_.filePath(QStringLiteral("state/zandek/current.zsession"));
    const Ended replay = Start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"), {QStringLiteral("replay"), journal});
    ASSERT_EQ(replay.status, 0) << replay.err;
    // The search starts before the final newline, so it finds the one that ends the line before.
    // For "a\nb\n" it starts at index 2, finds index 1 and leaves "b\n"; with a single line, npos
    // + 1 is 0 and the whole output is kept.
    const std::string last = replay.out.substr(replay.out.rfind('\n', replay.out.size() - 2) + 1);
    const QJsonObject end = QJsonDocument::fromJson(QByteArray::fromStdString(last)).object();
    long long money = end.value(QStringLiteral("cash")).toInteger();
    // Money still standing on the table is not lost: cash of $900 with bets of $25 and $50 makes
    // $975, which matches a net of -$25.
    for (const QJsonValue bet : end.value(QStringLiteral("bets")).toObject()) money += bet.toInteger();
    EXPECT_EQ(money, 1000 + net) << last;
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The leading newline makes only lines that begin with "roll " count, not the word inside
    // another line.
    EXPECT_EQ(file.readAll().count("\nroll "), rolls);
  }
}

TEST_F(ZandekAutoplay, RefusesBadStrategiesAndOptionsWithStatusTwo) {
  // The script is valid Lua and fails only when roll is called and adds nil, on its third line;
  // the message must name that line.
  const QString broken =
      Write(QStringLiteral("broken.lua"), "-- adds nil\nfunction roll(t)\n  local x = t.cash + nil\nend\n");
  const QString missing = folder_.filePath(QStringLiteral("missing.lua"));
  const QString badDice = Write(QStringLiteral("bad.dice"), "3 4\n0 5\n");
  const struct {
    QStringList arguments;
    // Looked for anywhere in standard error. A text ending in a newline also fixes where the
    // message ends; the missing script's case checks only its path and the colon.
    std::string message;
  } cases[] = {
      {{QStringLiteral("--autoplay"), QStringLiteral("no-such"), QStringLiteral("--quit")},
       "zandek: autoplay: no strategy is named \"no-such\""},
      {{QStringLiteral("--autoplay"), missing, QStringLiteral("--quit")}, missing.toStdString() + ": "},
      {{QStringLiteral("--autoplay"), broken, QStringLiteral("--quit")}, "broken.lua:3:"},
      {{QStringLiteral("--autoplay"), QStringLiteral("field"), QStringLiteral("--pace"), QStringLiteral("slow")},
       "zandek: --pace needs watch, fast or instant\n"},
      {{QStringLiteral("--autoplay"), QStringLiteral("field"), QStringLiteral("--rolls"), QStringLiteral("0")},
       "zandek: --rolls needs a number from 1 to 100000000\n"},
      {{QStringLiteral("--autoplay")}, "zandek: --autoplay needs a value\n"},
      {{QStringLiteral("--rolls"), QStringLiteral("5")},
       "zandek: --rolls, --unit, --seed and --pace go with --autoplay\n"},
      {{QStringLiteral("--bogus")}, "zandek: unknown option \"--bogus\""},
      {{QStringLiteral("--autoplay"), QStringLiteral("field"), QStringLiteral("--stop-loss"), QStringLiteral("1001"),
        QStringLiteral("--quit")},
       "zandek: autoplay: the stop-loss must be from 1 to the starting cash $1000"},
      {{QStringLiteral("--autoplay"), QStringLiteral("field"), QStringLiteral("--win-goal"), QStringLiteral("1000"),
        QStringLiteral("--quit")},
       "zandek: autoplay: the goal must be above the starting cash $1000"},
      {{QStringLiteral("--autoplay"), QStringLiteral("field"), QStringLiteral("--dice"), badDice,
        QStringLiteral("--quit")},
       "bad.dice: line 2: \"0 5\" is no throw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    // The cases without --quit must end by themselves as well: a window left open would run into
    // the time limit and fail the check of finished.
    const Ended r = Game(c.arguments);
    ASSERT_TRUE(r.finished) << r.err;
    EXPECT_FALSE(r.crashed) << r.err;
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("autoplay done"), std::string::npos) << r.out;
  }
}

// Start() would force the offscreen platform, so this test sets up its own process. With no
// display named and no platform chosen, the options have to be answered without a window.
TEST_F(ZandekAutoplay, HelpAndVersionNeedNoWindow) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  for (const auto& [option, expected] :
       {std::pair{"--help", "--autoplay NAME|FILE.lua"}, std::pair{"--version", "zandek " ZANDEK_VERSION "\n"}}) {
    SCOPED_TRACE(option);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZANDEK_BINARY_DIR "/zandek"), {QString::fromLatin1(option)});
    // The same QProcess is started again for the second option, which works only once the first
    // run has ended; the assertion leaves the test otherwise.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_NE(process.readAllStandardOutput().toStdString().find(expected), std::string::npos);
  }
}

}  // namespace
