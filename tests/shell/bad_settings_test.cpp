// Bad settings files and an unwritable settings folder: the game starts, plays, saves without harm and says
// when a save fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "betting/betting.h"
#include "display/display.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"
#include "tests/support/refusing_disk.h"

namespace fs = std::filesystem;

namespace {

class BadSettings : public GameTest {
 protected:
  fs::path File() const { return settingsFolder / "Zandek!.ini"; }

  void Write(const std::string& bytes) {
    fs::create_directories(settingsFolder);
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The folder's entries with their kinds, to see that nothing was added, removed or replaced.
  std::string Listing() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(settingsFolder, ec))
      names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
  }
  // The five settings as "cash/odds/minimum/working/sound".
  static std::string Settings() {
    return std::to_string(game.startingCash) + "/" + std::to_string(game.oddsMultiple) + "/" +
           std::to_string(game.minimumBet) + "/" + std::to_string(game.betsWorkOnComeOut) + "/" +
           std::to_string(game.soundOn);
  }
  // Start-up as far as the main loop: the start values, the menu and the first repaint.
  void Start() {
    game = GameState{};
    InitGameState();
    BuildMenuBar();
    RepaintTable();
  }
  void Menu(int item) {
    Event = EventRecord{};
    Event.eventKind = EventMenu;
    Event.eventItem = item;
    HandleMenuCommand();
  }
  // The game plays on: a $5 Field bet from the chip rack, and a roll that settles it.
  void ExpectPlays() {
    const int32_t cash = game.cash;
    game.rackAmount = 0;
    platform().SetMouse(ButtonLeft, 120, 450);  // the $5 chip
    HandleTableClick();
    platform().SetMouse(ButtonLeft, 200, 300);  // the Field
    HandleTableClick();
    EXPECT_EQ(game.fieldBet, 5);
    EXPECT_EQ(game.cash, cash - 5);
    platform().ScriptRandom({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4});
    Menu(kMenuRoll);  // four and five: the Field wins through the winner dialog, whose default keeps the bet
    EXPECT_EQ(game.diceTotal, 9);
    EXPECT_EQ(game.rollCounts[7], 1);
    EXPECT_EQ(game.fieldBet, 5);
    EXPECT_EQ(game.cash, cash);
    EXPECT_TRUE(platform().alerts.empty());
  }
  static bool Root() { return ::geteuid() == 0; }
  // Each of `saves` failed saves told the player once, in these words (about the settings file when
  // `file` is empty); then no message is left standing.
  void ExpectTold(int saves, const std::string& reason, const std::string& outcome, std::string file = "") {
    if (file.empty()) file = File().string();
    ASSERT_EQ(platform().alerts.size(), size_t(saves));
    for (const HeadlessAlert& alert : platform().alerts) {
      EXPECT_EQ(alert.text, reason + ": the settings were not saved; " + file + " " + outcome);
      EXPECT_EQ(alert.icon, AlertStop);
    }
    platform().alerts.clear();
  }
};

std::string Junk(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(random() & 0xFF);
  return bytes;
}

struct ContentCase {
  const char* rule;
  std::string bytes;
  const char* settings;  // as read at start-up
};

TEST_F(BadSettings, ContentsGiveTheReadingDefaultsOrWhatCanBeRead) {
  const std::string longLine(100000, 'x');
  const char nul[] =
      "[Zandek!]\nCash=\0\0"
      "500\nOdds\0=3\nSound=0\n";
  const ContentCase cases[] = {
      {"binary junk holds no key: every reading default", Junk(65536, 1), "100/2/1/0/1"},
      {"keys between binary junk are read", Junk(4096, 2) + "\n[Zandek!]\nOdds=3\nMinimum=5\n" + Junk(4096, 3),
       "100/3/5/0/1"},
      {"NUL bytes in a value and in a key", std::string(nul, sizeof nul - 1), "100/2/1/0/0"},
      {"a value of 100,000 digits is capped", "[Zandek!]\nCash=" + std::string(100000, '9') + "\nOdds=3\n",
       "65535/3/1/0/1"},
      {"a 100,000-character line before the section", longLine + "\n[Zandek!]\nMinimum=10\n", "100/2/10/0/1"},
      {"a 100,000-character section name", "[" + longLine + "]\nCash=5\n[Zandek!]\nSound=0\n", "100/2/1/0/0"},
      {"a 100,000-character key", "[Zandek!]\n" + longLine + "=7\nWorking=1\n", "100/2/1/1/1"},
      {"one line of 100,000 characters and no newline", "[Zandek!]" + std::string(100000, '='), "100/2/1/0/1"},
      {"CR line ends and blanks", "[Zandek!]\r\n  Cash = 750 \r\nOdds=\t1\r\n", "750/1/1/0/1"},
      {"a UTF-8 byte-order mark before the section", "\xEF\xBB\xBF[Zandek!]\r\nCash=500\r\nOdds=3\r\n", "500/3/1/0/1"},
      {"a byte-order mark and then binary junk", "\xEF\xBB\xBF" + Junk(4096, 4), "100/2/1/0/1"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.rule);
    fs::remove_all(settingsFolder);
    Write(c.bytes);
    Start();
    EXPECT_EQ(Settings(), c.settings);
    EXPECT_EQ(Read(File()), c.bytes);  // start-up reads a file that is there and never rewrites it
    // Saving over whatever the file holds reads back as saved.
    game.startingCash = 321;
    game.oddsMultiple = 3;
    Menu(kMenuSaveConfig);
    EXPECT_TRUE(platform().alerts.empty());
    const std::string saved = Settings();
    game = GameState{};
    ReadSettings();
    EXPECT_EQ(Settings(), saved);
  }
}

TEST_F(BadSettings, AHundredMegabyteFileIsReadAndSavedWhole) {
  // 100 MB, almost all of it one line of NUL bytes (a sparse file), with a section at each end.
  constexpr std::streamoff kSize = 100 * 1024 * 1024;
  fs::create_directories(settingsFolder);
  {
    std::ofstream out(File(), std::ios::binary);
    const std::string tail = "\n[Zandek!]\nSound=0\n";
    out << "[Zandek!]\nCash=500\n";
    out.seekp(kSize - std::streamoff(tail.size()));
    out << tail;
  }
  ASSERT_GE(fs::file_size(File()), uintmax_t(kSize));
  Start();
  EXPECT_EQ(Settings(), "500/2/1/0/0");
  game.minimumBet = 5;
  Menu(kMenuSaveConfig);
  EXPECT_TRUE(platform().alerts.empty());
  EXPECT_GE(fs::file_size(File()), uintmax_t(kSize));
  EXPECT_EQ(Listing(), "Zandek!.ini ");
  game = GameState{};
  ReadSettings();
  EXPECT_EQ(Settings(), "500/2/5/0/0");
}

// Paths that are not a readable file: the game starts as on a first start, or with the reading
// defaults, says why each save fails, and leaves what is there alone.
TEST_F(BadSettings, ADirectoryInPlaceOfTheFileGivesTheFirstStartDefaults) {
  fs::create_directories(File() / "inside");
  Start();
  EXPECT_EQ(Settings(), "1000/2/1/0/1");
  EXPECT_EQ(game.cash, 1000);
  Menu(kMenuSaveConfig);
  EXPECT_TRUE(fs::is_directory(File() / "inside"));
  EXPECT_EQ(Listing(), "Zandek!.ini/ ");
  ExpectTold(2, File().string() + " is a folder", "is unchanged");  // the first start's save, then Save Config
  ExpectPlays();
}

TEST_F(BadSettings, APipeInPlaceOfTheFileIsNeverOpened) {
  // Reading a pipe would wait for a writer for ever; it is no settings file (this holds as root too).
  fs::create_directories(settingsFolder);
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  Start();
  EXPECT_EQ(Settings(), "1000/2/1/0/1");
  Menu(kMenuSaveConfig);
  EXPECT_TRUE(fs::is_fifo(File()));
  EXPECT_EQ(Listing(), "Zandek!.ini ");
  ExpectTold(2, File().string() + " is not a plain file", "is unchanged");
  ExpectPlays();
}

TEST_F(BadSettings, AnUnreadableFileGivesTheReadingDefaultsAndStaysWhole) {
  if (Root()) GTEST_SKIP() << "root reads every file";
  const std::string text = "[Zandek!]\nCash=500\nOdds=3\n";
  Write(text);
  fs::permissions(File(), fs::perms::none);
  Start();
  EXPECT_EQ(Settings(), "100/2/1/0/1");
  Menu(kMenuSaveConfig);
  ExpectTold(1, "Permission is denied", "is unchanged");
  EXPECT_EQ(Listing(), "Zandek!.ini ");
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Read(File()), text);
  ExpectPlays();
}

// An unwritable folder: "&Save Config" changes nothing on disk and says why, and the game plays on.
TEST_F(BadSettings, SaveIntoAReadOnlyFolderOrDiskChangesNothing) {
  const std::string text = "[Zandek!]\nCash=500\nOdds=3\nMinimum=1\nWorking=0\nSound=1\n";
  Write(text);
  Start();
  for (const auto& [error, reason] : {std::pair{EACCES, "Permission is denied"}, {EROFS, "The disk is read-only"}}) {
    SCOPED_TRACE(reason);
    game.startingCash = 100;
    game.minimumBet = 2;
    {
      RefusingDisk readOnly(settingsFolder.string(), error);
      Menu(kMenuSaveConfig);
    }
    EXPECT_EQ(Read(File()), text);
    EXPECT_EQ(Listing(), "Zandek!.ini ");
    ExpectTold(1, reason, "is unchanged");
  }
  ExpectPlays();
}

TEST_F(BadSettings, SaveWhoseTemporaryFileCannotBeMadeChangesNothing) {
  // The writer puts the new file beside the old one first; a directory holding that name makes the
  // write fail whoever runs the game.
  const std::string text = "[Zandek!]\nCash=500\nOdds=3\nMinimum=1\nWorking=0\nSound=1\n";
  Write(text);
  const std::string tempName = "Zandek!.ini.tmp" + std::to_string(::getpid());
  const fs::path temp = settingsFolder / tempName;
  fs::create_directories(temp / "inside");
  Start();
  EXPECT_EQ(Settings(), "500/3/1/0/1");
  game.startingCash = 100;
  game.minimumBet = 2;
  Menu(kMenuSaveConfig);
  EXPECT_EQ(Read(File()), text);
  EXPECT_TRUE(fs::is_directory(temp / "inside"));
  EXPECT_EQ(Listing(), "Zandek!.ini " + tempName + "/ ");
  ExpectTold(1, "The temporary file beside " + File().string() + " could not be made", "is unchanged");
  ExpectPlays();
}

TEST_F(BadSettings, AFileInPlaceOfTheFolderGivesTheFirstStartDefaults) {
  // The folder cannot be made: the first start's file is never written, and each save says why.
  fs::create_directories(settingsFolder.parent_path());
  std::ofstream(settingsFolder) << "not a folder";
  Start();
  EXPECT_EQ(Settings(), "1000/2/1/0/1");
  Menu(kMenuSaveConfig);
  EXPECT_TRUE(fs::is_regular_file(settingsFolder));
  EXPECT_EQ(Read(settingsFolder), "not a folder");
  ExpectTold(2, "A part of the path is not a folder", "was not created");
  ExpectPlays();
}

}  // namespace
