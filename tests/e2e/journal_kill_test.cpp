// The real zandek killed at random moments while it plays: its journal always holds whole lines that replay,
// and the next start resumes from exactly those lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace {

std::string ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

int Lines(const std::string& text) {
  return int(std::count(text.begin(), text.end(), '\n'));
}

std::string AfterHeading(const std::string& text) {
  const size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

// The lines of a roll still being settled (its dice landed, a winner dialog open) are the journal's alone:
// they are taken out for the comparison of what two journals hold.
bool PendingLine(const std::string& line) {
  return line.rfind("# rolled ", 0) == 0 || line.rfind("# answered ", 0) == 0;
}

std::string WithoutPending(const std::string& text) {
  std::string kept;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (!PendingLine(line)) kept += line + "\n";
    at = end + 1;
  }
  return kept;
}

// The faces of the roll whose dice landed last and that has not settled ("" when there is none).
std::string PendingRoll(const std::string& text) {
  std::string pending;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.rfind("# rolled ", 0) == 0)
      pending = line.substr(9);
    else if (!line.empty() && line[0] != '#')
      pending.clear();
    at = end + 1;
  }
  return pending;
}

std::string LastLine(const std::string& text) {
  if (text.size() < 2) return "";
  const size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

ino_t Inode(const QString& path) {
  struct stat st {};
  return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

// An evening of bets and rolls, the winner dialogs answered in turn: a few hundred lines.
// A state that never comes fails the test after this long (a last resort: each wait ends on a state).
constexpr auto kGiveUp = std::chrono::seconds(60);
std::string Evening(uint32_t seed) {
  std::mt19937 r(seed);
  std::string s = "config cash=5000 minimum=5 odds=2 working=0 sound=0\nmenu 1\n";
  const char* const bets[] = {"click 130 430\nclick 200 360\n", "click 130 430\nclick 300 300\n", "menu 47 amount=10\n",
                              "menu 22 amount=12\n", "click 155 430\nclick 450 380\n"};
  for (int i = 0; i < 200; ++i) {  // at least 400 lines
    s += bets[r() % 5];
    if (r() % 4 == 0) s += r() % 2 ? "winner parlay\n" : "winner takedown same\n";
    s += "roll " + std::to_string(1 + r() % 6) + " " + std::to_string(1 + r() % 6) + "\n";
  }
  return s;
}

class JournalKill : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  void Prepare(QProcess& p, const QString& program) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("ZANDEK_REPLAY_PACE_MS"), QStringLiteral("0"));
    p.setProcessEnvironment(env);
    p.setProgram(program);
  }

  // zandek-sim's last JSON line for the journal, without the line's own fields; "" when it fails.
  std::string Replayed(const QString& file) const {
    QProcess sim;
    Prepare(sim, QStringLiteral(ZANDEK_BINARY_DIR "/zandek-sim"));
    sim.setArguments({QStringLiteral("replay"), file});
    sim.start();
    if (!sim.waitForFinished(60000) || sim.exitCode() != 0) return "";
    std::string out = sim.readAllStandardOutput().toStdString();
    out.pop_back();
    std::string last = out.substr(out.rfind('\n') + 1);
    return last.substr(last.find(",\"cash\""));
  }

  QTemporaryDir folder;
};

TEST_F(JournalKill, AGameKilledAtRandomMomentsResumesFromItsLastWholeLine) {
  const QString journal = folder.filePath(QStringLiteral("state/zandek/current.zsession"));
  std::mt19937 r(2026);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const QString script = folder.filePath(QStringLiteral("evening.zsession"));
    {
      QFile out(script);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      const std::string text = Evening(uint32_t(round));
      out.write(text.data(), qint64(text.size()));
    }
    // Played in the window and killed once the journal holds `at` lines: between clicks, during a roll
    // or with a dialog open, wherever that falls; every other round at the first roll after them whose
    // dice have landed and that is still being settled, when one is caught within a hundred lines.
    const int at = 4 + int(r() % 300);
    const bool inARoll = round % 2 == 1;
    QProcess game;
    Prepare(game, QStringLiteral(ZANDEK_BINARY_DIR "/zandek"));
    game.setArguments({QStringLiteral("--replay"), script});
    game.start();
    ASSERT_TRUE(game.waitForStarted());
    auto deadline = std::chrono::steady_clock::now() + kGiveUp;
    auto due = [&] {
      const std::string text = ReadAll(journal);
      const int lines = Lines(text);
      return lines >= at && (!inARoll || lines >= at + 100 || PendingLine(LastLine(text)));
    };
    while (!due()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the journal stopped at " << Lines(ReadAll(journal));
      ASSERT_EQ(game.state(), QProcess::Running)
          << "the game ended before its journal had " << at << " lines: " << game.readAllStandardError().toStdString();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a poll of the journal's state
    }
    game.kill();
    game.waitForFinished();
    const std::string killed = ReadAll(journal);
    ASSERT_FALSE(killed.empty());
    EXPECT_EQ(killed.back(), '\n') << "only whole lines";
    const std::string state = Replayed(journal);
    ASSERT_FALSE(state.empty()) << "the journal replays";

    // The next start plays the journal back and goes on from its very lines; a roll the kill caught
    // being settled is played again, its dice landing as they did.
    const std::string pending = PendingRoll(killed);
    const ino_t before = Inode(journal);
    QProcess again;
    Prepare(again, QStringLiteral(ZANDEK_BINARY_DIR "/zandek"));
    again.start();
    ASSERT_TRUE(again.waitForStarted());
    deadline = std::chrono::steady_clock::now() + kGiveUp;
    while (Inode(journal) == before ||
           (!pending.empty() && ReadAll(journal).find("\n# rolled " + pending + "\n") == std::string::npos)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the journal was never taken up again";
      ASSERT_EQ(again.state(), QProcess::Running) << again.readAllStandardError().toStdString();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    again.kill();
    again.waitForFinished();
    const std::string resumed = WithoutPending(AfterHeading(ReadAll(journal)));
    const std::string kept = WithoutPending(AfterHeading(killed));
    ASSERT_EQ(resumed.substr(0, kept.size()), kept);
    const std::string after = resumed.substr(kept.size());
    if (after.empty()) {
      EXPECT_EQ(Replayed(journal), state);
    } else {
      // Only the roll played again, once it has settled (no winner dialog held it): its winner answers and
      // its roll, after the stamp of the time played starting again.
      ASSERT_FALSE(pending.empty()) << after;
      EXPECT_EQ(LastLine(after), "roll " + pending + "\n");
      int commands = 0;
      for (size_t from = 0; from < after.size(); from = after.find('\n', from) + 1) commands += after[from] != '#';
      EXPECT_LE(commands, 2) << after;
    }
  }
}

// Two games on one state folder: the second is refused with a line that names the first, and leaves the
// first one's journal as it was; once the first is killed, the lock it held does not block the next start.
TEST_F(JournalKill, ASecondGameOnTheFolderIsRefusedAndAKilledOnesLockDoesNotBlock) {
  const QString journal = folder.filePath(QStringLiteral("state/zandek/current.zsession"));
  QProcess first;
  Prepare(first, QStringLiteral(ZANDEK_BINARY_DIR "/zandek"));
  first.start();
  ASSERT_TRUE(first.waitForStarted());
  auto deadline = std::chrono::steady_clock::now() + kGiveUp;
  while (ReadAll(journal).find("menu 1\n") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first game never kept its journal";
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::string kept = ReadAll(journal);
  const ino_t before = Inode(journal);

  for (const char* option : {"", "--new"}) {
    SCOPED_TRACE(option);
    QProcess second;
    Prepare(second, QStringLiteral(ZANDEK_BINARY_DIR "/zandek"));
    if (*option != '\0') second.setArguments({QString::fromLatin1(option)});
    second.start();
    ASSERT_TRUE(second.waitForStarted());
    std::string said;
    deadline = std::chrono::steady_clock::now() + kGiveUp;
    while (said.find('\n') == std::string::npos) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the second game said nothing";
      second.waitForReadyRead(100);
      said += second.readAllStandardError().toStdString();
      ASSERT_TRUE(said.find('\n') != std::string::npos || second.state() == QProcess::Running)
          << "the second game ended without a word";
    }
    EXPECT_NE(said.find("another game (process " + std::to_string(first.processId()) + ")"), std::string::npos) << said;
    second.kill();  // its message box waits for the player
    second.waitForFinished();
    EXPECT_EQ(Inode(journal), before);
    EXPECT_EQ(ReadAll(journal), kept);
  }

  first.kill();
  first.waitForFinished();
  QProcess next;
  Prepare(next, QStringLiteral(ZANDEK_BINARY_DIR "/zandek"));
  next.start();
  ASSERT_TRUE(next.waitForStarted());
  deadline = std::chrono::steady_clock::now() + kGiveUp;
  while (Inode(journal) == before) {  // the journal taken up again
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the next start never took the journal up";
    ASSERT_EQ(next.state(), QProcess::Running) << next.readAllStandardError().toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  next.kill();
  next.waitForFinished();
}

}  // namespace
