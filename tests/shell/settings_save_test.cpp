// Saving the settings: the six keys in one replacement of the file, a save cut short by a kill leaves
// the old settings or the new whole, and a failed save is told to the player.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/common/atomic_file.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace fs = std::filesystem;

namespace {

// While counting, renames onto the settings file are counted; the one numbered killAt kills the process
// before it happens, as a power cut or a kill in the middle of the save would.
bool counting = false;
int renames = 0;
int killAt = 0;

}  // namespace

// The test binary's own rename stands in front of the C library's and passes every call on.
extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (counting && fs::path(to).filename() == "Zandek!.ini") {
    ++renames;
    if (renames == killAt) ::raise(SIGKILL);
  }
  return real(from, to);
}

namespace {

class SettingsSave : public GameTest {
 protected:
  fs::path File() const { return settingsFolder / "Zandek!.ini"; }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Listing() const {
    std::string out;
    for (const auto& entry : fs::directory_iterator(settingsFolder)) out += entry.path().filename().string() + " ";
    return out;
  }
  void SetSettings(int32_t cash, uint8_t odds, int32_t minimum, uint8_t working, uint8_t sound, uint8_t volume) {
    game.startingCash = cash;
    game.oddsMultiple = odds;
    game.minimumBet = minimum;
    game.betsWorkOnComeOut = working;
    game.soundOn = sound;
    game.soundVolume = volume;
  }
};

const char kOld[] = "[Zandek!]\nCash=1000\nOdds=2\nMinimum=1\nWorking=0\nSound=1\nVolume=100\n";
const char kNew[] = "[Zandek!]\nCash=100\nOdds=3\nMinimum=5\nWorking=1\nSound=0\nVolume=35\n";

TEST_F(SettingsSave, TheSixKeysAreOneReplacementOfTheFile) {
  fs::create_directories(settingsFolder);
  std::ofstream(File()) << kOld;
  SetSettings(100, 3, 5, 1, 0, 35);
  renames = 0;
  counting = true;
  WriteSettings();
  counting = false;
  EXPECT_EQ(renames, 1);
  EXPECT_EQ(Read(), kNew);
  EXPECT_TRUE(platform().alerts.empty());
}

TEST_F(SettingsSave, AKillDuringTheSaveLeavesTheOldSettingsOrTheNewAndTheNextSaveTidiesUp) {
  for (int at = 1; at <= 5; ++at) {
    SCOPED_TRACE("killed at rename " + std::to_string(at));
    fs::remove_all(settingsFolder);
    fs::create_directories(settingsFolder);
    std::ofstream(File()) << kOld;
    const pid_t child = ::fork();
    if (child == 0) {
      SetSettings(100, 3, 5, 1, 0, 35);
      renames = 0;
      killAt = at;
      counting = true;
      WriteSettings();
      ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string left = Read();
    EXPECT_TRUE(left == kOld || left == kNew) << left;
    if (WIFSIGNALED(status)) {
      EXPECT_NE(Listing().find("Zandek!.ini.tmp" + std::to_string(child)), std::string::npos) << "the half save";
    }
    // The next save (the dead game's temporary file is no one's now) leaves the file alone in its folder.
    SetSettings(250, 1, 2, 0, 1, 100);
    WriteSettings();
    EXPECT_EQ(Read(), "[Zandek!]\nCash=250\nOdds=1\nMinimum=2\nWorking=0\nSound=1\nVolume=100\n");
    EXPECT_EQ(Listing(), "Zandek!.ini ");
  }
}

TEST_F(SettingsSave, AFullDiskIsToldOnceAndTheOldFileKept) {
  fs::create_directories(settingsFolder);
  std::ofstream(File()) << kOld;
  SetSettings(100, 3, 5, 1, 0, 35);
  SetFileWriteCall([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  WriteSettings();
  SetFileWriteCall(nullptr);
  EXPECT_EQ(Read(), kOld);
  EXPECT_EQ(Listing(), "Zandek!.ini ");
  ASSERT_EQ(platform().alerts.size(), 1u);
  EXPECT_EQ(platform().alerts[0].text,
            "The disk is full: the settings were not saved; " + File().string() + " is unchanged");
  EXPECT_EQ(platform().alerts[0].icon, AlertStop);
}

}  // namespace
