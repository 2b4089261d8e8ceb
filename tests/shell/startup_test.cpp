// Start-up with and without a settings file, the settings file's keys, the whole start and the way out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "display/display.h"
#include "shell/shell.h"
#include "tests/support/fixture.h"

namespace {

// Runs the start-up against a settings folder whose file each test writes or leaves out, then
// compares the game record, the file and the headless platform with values written by hand. The
// record is filled from the file or from given settings; a first start also writes the file. Tests
// that open a table on a platform of their own make it current first and put the fixture's back
// before theirs is destroyed. StartUp and ShutDown end the process, so they run in a child, where
// a function registered with atexit prints the final state for the parent to match.
class StartUpTest : public GameTest {
 protected:
  std::filesystem::path SettingsFile() const { return settingsFolder / "Zandek!.ini"; }
  // Creates the folder first, since opening a stream does not. The stream is a temporary that
  // closes at the end of its statement, so the text is in the file before the caller goes on.
  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(settingsFolder);
    std::ofstream(SettingsFile()) << text;
  }
  // Gives an empty string when there is no file, so tests that care about the difference ask
  // SettingsFileExists too.
  std::string ReadFile() const {
    std::ifstream in(SettingsFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The five settings and the volume as "cash/odds/minimum/working/sound/volume".
  static std::string Settings() {
    // to_string prints the one-byte fields as numbers, where a stream would print them as
    // characters. Cash 500 with odds 3, minimum 5, working on, sound off and full volume gives
    // "500/3/5/1/0/100".
    return std::to_string(game.startingCash) + "/" + std::to_string(game.oddsMultiple) + "/" +
           std::to_string(game.minimumBet) + "/" + std::to_string(game.betsWorkOnComeOut) + "/" +
           std::to_string(game.soundOn) + "/" + std::to_string(game.soundVolume);
  }
};

TEST_F(StartUpTest, FirstStartWritesTheSixDefaultsInOrder) {
  game = GameState{};
  // The defaults are written only when no file is there, so a leftover file would make the rest of
  // the test meaningless.
  ASSERT_FALSE(SettingsFileExists());
  InitGameState();
  EXPECT_EQ(Settings(), "1000/2/1/0/1/100");
  EXPECT_EQ(game.cash, 1000);
  EXPECT_TRUE(SettingsFileExists());
  EXPECT_EQ(ReadFile(), "[Zandek!]\nCash=1000\nOdds=2\nMinimum=1\nWorking=0\nSound=1\nVolume=100\n");
}

TEST_F(StartUpTest, StartValuesOfTheRecord) {
  game = GameState{};
  // Leftovers of an earlier game, set on purpose: the zeros expected below must come from
  // InitGameState and not from a fresh record.
  game.rollCounts[4] = 7;
  game.pointsMade = 3;
  game.pointsLost = 2;
  game.allBetsOff = 1;
  game.point = 6;
  WriteFile("[Zandek!]\nCash=500\n");
  InitGameState();
  for (int32_t count : game.rollCounts) EXPECT_EQ(count, 0);
  EXPECT_EQ(game.pointsMade, 0);
  EXPECT_EQ(game.pointsLost, 0);
  EXPECT_EQ(game.allBetsOff, 0);
  EXPECT_EQ(game.cash, 500);
  EXPECT_EQ(game.point, 0);
  EXPECT_EQ(game.die1, 0);
  EXPECT_EQ(game.die2, 5);
  EXPECT_EQ(game.puckX, 75);
  EXPECT_EQ(game.areaRowCount, 60);
  EXPECT_EQ(ReadFile(), "[Zandek!]\nCash=500\n");  // an existing file is only read
}

TEST_F(StartUpTest, ReadingTakesWhatTheFileHolds) {
  // One-byte fields keep the remainder by 256: 258 becomes 2, 257 becomes 1 and 256 becomes 0.
  // Cash and Minimum are wider, so 300 stays 300 where a byte would hold 44. Only the volume is
  // limited to a range: -5 gives 0 and 250 gives 100, while odds of 7 pass unchanged. A missing
  // Cash reads as 100, unlike the 1000 that a first start writes.
  const struct {
    const char* rule;
    const char* file;
    const char* settings;
  } cases[] = {
      {"all five keys", "[Zandek!]\nCash=500\nOdds=3\nMinimum=5\nWorking=1\nSound=0\n", "500/3/5/1/0/100"},
      {"missing keys read their reading defaults, Cash 100", "[Zandek!]\n", "100/2/1/0/1/100"},
      {"odds outside the dialog's choices stay as read", "[Zandek!]\nOdds=7\n", "100/7/1/0/1/100"},
      {"garbage reads as the default", "[Zandek!]\nCash=lots\nOdds=x\nMinimum=?\nWorking=yes\nSound=\n",
       "100/2/1/0/1/100"},
      {"leading digits are the number", "[Zandek!]\nCash=250dollars\nMinimum= 10\n", "250/2/10/0/1/100"},
      {"one-byte fields keep the low 8 bits", "[Zandek!]\nOdds=258\nWorking=257\nSound=256\n", "100/2/1/1/0/100"},
      {"wide fields take the 16-bit value whole", "[Zandek!]\nCash=65535\nMinimum=300\n", "65535/2/300/0/1/100"},
      {"other sections are not read", "[Other]\nCash=5\n[Zandek!]\nOdds=1\n", "100/1/1/0/1/100"},
      {"the volume beside the sound", "[Zandek!]\nSound=1\nVolume=40\n", "100/2/1/0/1/40"},
      {"a volume of 0 is kept", "[Zandek!]\nVolume=0\n", "100/2/1/0/1/0"},
      {"a negative volume is silence, as the profile reads it", "[Zandek!]\nVolume=-5\n", "100/2/1/0/1/0"},
      {"a volume above 100 is the full loudness", "[Zandek!]\nVolume=250\n", "100/2/1/0/1/100"},
      {"a volume of garbage reads as the default", "[Zandek!]\nVolume=loud\n", "100/2/1/0/1/100"},
  };
  for (const auto& c : cases) {
    WriteFile(c.file);
    // A fresh record for each case, so a key missing from this file cannot show the value read in
    // the case before.
    game = GameState{};
    InitGameState();
    EXPECT_EQ(Settings(), c.settings) << c.rule;
    EXPECT_EQ(game.cash, game.startingCash) << c.rule;
  }
}

TEST_F(StartUpTest, WritingUpdatesTheSixKeysInPlaceAsPlainDecimal) {
  // Two of the six keys are present, in reverse order, with a comment above and a second section
  // that has a Cash of its own. Sound and Cash must keep their lines, the four missing keys must
  // follow them ahead of the blank line, and the other section's Cash must stay 1.
  WriteFile("# kept\n[Zandek!]\nSound=0\nCash=7\n\n[Other]\nCash=1\n");
  game.startingCash = -5;
  game.oddsMultiple = 3;
  game.minimumBet = 10;
  game.betsWorkOnComeOut = 1;
  game.soundOn = 1;
  game.soundVolume = 60;
  WriteSettings();
  EXPECT_EQ(ReadFile(),
            "# kept\n[Zandek!]\nSound=1\nCash=-5\nOdds=3\nMinimum=10\nWorking=1\nVolume=60\n\n[Other]\nCash=1\n");
  game.startingCash = 2000;
  WriteSettings();
  ReadSettings();
  EXPECT_EQ(Settings(), "2000/3/10/1/1/60");
}

std::string stepsDone;
// Adds a space after every step, which is why the expected list of steps ends with one.
void NoteStep(const char* step) {
  stepsDone += std::string(step) + " ";
}

// The one start-up of the game, the simulator and the tests: with the settings file, or with settings
// given in its place, which leave the file alone.
TEST_F(StartUpTest, OpenTableStartsFromTheFileOrFromTheGivenSettings) {
  // Sound and volume are left unset; the expected strings show that a table opened this way is
  // silent at volume 100, whatever the file says.
  TableSettings given;
  given.startingCash = 250;
  given.minimumBet = 5;
  given.oddsMultiple = 3;
  given.betsWorkOnComeOut = 1;
  const struct {
    const char* rule;
    const char* file;  // nullptr: none
    const TableSettings* settings;
    const char* start;
    const char* fileAfter;  // nullptr: still none
  } cases[] = {
      {"a first start writes the defaults", nullptr, nullptr, "1000/2/1/0/1/100",
       "[Zandek!]\nCash=1000\nOdds=2\nMinimum=1\nWorking=0\nSound=1\nVolume=100\n"},
      {"the file's settings", "[Zandek!]\nCash=500\nSound=0\n", nullptr, "500/2/1/0/0/100",
       "[Zandek!]\nCash=500\nSound=0\n"},
      {"given settings and no file", nullptr, &given, "250/3/5/1/0/100", nullptr},
      {"given settings beat the file", "[Zandek!]\nCash=500\n", &given, "250/3/5/1/0/100", "[Zandek!]\nCash=500\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case starts without a file, or the one written by the case before would decide this
    // start.
    std::filesystem::remove_all(settingsFolder);
    if (c.file != nullptr) WriteFile(c.file);
    // A new platform for each case, so the window, menu and cursor checked below were made by this
    // OpenTable alone.
    HeadlessPlatform fresh(settingsFolder.string());
    SetCurrentPlatform(&fresh);
    game = GameState{};
    game.rollCounts[3] = 4;
    game.point = 9;
    stepsDone.clear();
    OpenTable(c.settings, NoteStep);
    // The settings come first because later steps use them: the menu takes its working mark from
    // them.
    EXPECT_EQ(stepsDone, "settings bitmaps window menu picture repaint ");
    EXPECT_EQ(Settings(), c.start);
    EXPECT_EQ(game.cash, game.startingCash);
    EXPECT_EQ(game.rollCounts[3], 0);
    EXPECT_EQ(game.point, 0);
    EXPECT_EQ(fresh.cursor, CursorHourglass);  // until the main loop sets the arrow
    EXPECT_TRUE(fresh.mainWindowOpen);
    // Item 14 is Bets Work on Come. Among these cases only the given settings switch it on, so the
    // mark is expected exactly when settings were given.
    EXPECT_EQ(fresh.menu.at(14).checked, c.settings != nullptr) << "the working mark follows the settings";
    EXPECT_EQ(fresh.Window().At(5, 50), game.railColour) << "the table is drawn";
    EXPECT_EQ(SettingsFileExists(), c.fileAfter != nullptr);
    if (c.fileAfter != nullptr) {
      EXPECT_EQ(ReadFile(), c.fileAfter);
    }
    // The platform of this case is destroyed at the end of the pass. Its bitmaps are released
    // while it is still current, and the fixture's platform is then put back so that the current
    // one does not point at a dead object.
    FreeBitmaps();
    SetCurrentPlatform(&platform());
  }
}

// The game's own start leaves a first start's file until the table is up: the first paint does not
// wait for the file to be written and synced. With a file there is nothing left to write.
TEST_F(StartUpTest, AFirstStartWritesItsFileOnceTheTableIsShown) {
  std::filesystem::remove_all(settingsFolder);
  HeadlessPlatform fresh(settingsFolder.string());
  SetCurrentPlatform(&fresh);
  game = GameState{};
  // The last argument puts off writing the file, and the result tells the caller whether a write
  // is still owed: true here, false below where a file was read.
  EXPECT_TRUE(OpenTable(nullptr, nullptr, true));
  EXPECT_EQ(Settings(), "1000/2/1/0/1/100");
  EXPECT_EQ(fresh.Window().At(5, 50), game.railColour) << "the table is drawn";
  EXPECT_FALSE(SettingsFileExists()) << "written before the table was shown";
  fresh.PushPaint();
  // The close request is queued behind the paint, so the loop shows the table, runs the given
  // function and then ends.
  fresh.PushClose();
  MainLoop([] { WriteSettings(); });
  ASSERT_TRUE(SettingsFileExists());
  EXPECT_EQ(ReadFile(), "[Zandek!]\nCash=1000\nOdds=2\nMinimum=1\nWorking=0\nSound=1\nVolume=100\n");
  // Released before the second OpenTable below loads the bitmaps again.
  FreeBitmaps();
  WriteFile("[Zandek!]\nCash=500\n");
  EXPECT_FALSE(OpenTable(nullptr, nullptr, true)) << "a file read: nothing to write";
  EXPECT_EQ(ReadFile(), "[Zandek!]\nCash=500\n");
  FreeBitmaps();
  SetCurrentPlatform(&platform());
}

// The whole start in a child process, which ends through ShutDown; what it leaves is reported at exit.
HeadlessPlatform* reported = nullptr;
// An atexit function takes no arguments, so the platform reaches it through the global pointer. It
// prints to stderr because that is the output EXPECT_EXIT matches.
void ReportAtExit() {
  HeadlessPlatform& p = *reported;
  // The table counts as drawn only if the rail colour is not zero as well; otherwise an empty
  // window and an unset colour would match each other.
  std::fprintf(stderr,
               "title=%s at=%d,%d size=%dx%d cash=%d dice=%d,%d puck=%d table=%d cursor=%d odds47=%d "
               "open=%d freed=%d/%d\n",
               p.mainWindowTitle.c_str(), p.mainX, p.mainY, p.mainWidth, p.mainHeight, game.cash, game.die1, game.die2,
               game.puckX, int(game.railColour != 0 && p.Window().At(5, 50) == game.railColour), int(p.cursor),
               int(p.menu.at(kMenuPassLineOdds).enabled), int(p.mainWindowOpen), p.picturesDeleted, p.picturesLoaded);
}

TEST_F(StartUpTest, TheWholeStartRunsTheGameAndEndsWithStatusZero) {
  WriteFile("[Zandek!]\nCash=500\n");
  auto run = [this] {
    // Static, so it is still alive when exit runs the report. It must be constructed before atexit
    // is called: exit undoes both in reverse order, so the report runs first and the platform is
    // destroyed after it.
    static HeadlessPlatform fresh(settingsFolder.string());
    SetCurrentPlatform(&fresh);
    reported = &fresh;
    game = GameState{};
    std::atexit(ReportAtExit);
    fresh.PushPaint();
    fresh.PushMenu(kMenuResults);  // the results window, answered with its OK button; then the script's close request
    StartUp();
  };
  // 16 pictures loaded; they are freed with the clean copy of the table and the saved screen.
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0),
              "title=ZANDEK! version 1.02 at=0,0 size=640x480 cash=500 dice=0,5 puck=75 table=1 cursor=0 "
              "odds47=0 open=0 freed=18/16");
  // The child worked on the same folder, so the parent can read here what the child left behind.
  EXPECT_EQ(ReadFile(), "[Zandek!]\nCash=500\n");  // nothing is saved at exit
}

// A headless platform on which only opening the main window fails, so that the start reaches its
// error path with everything else working.
class FailingWindow : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  bool OpenMainWindow(int, int, int, int, const std::string&) override { return false; }
};

FailingWindow* failing = nullptr;
// Prints placeholders when no alert was raised, so a missing alert shows up as a mismatch in the
// text and not as a read past the end of an empty list.
void ReportAlert() {
  std::fprintf(stderr, "alerts=%zu icon=%d text=%s\n", failing->alerts.size(),
               failing->alerts.empty() ? 0 : int(failing->alerts[0].icon),
               failing->alerts.empty() ? "" : failing->alerts[0].text.c_str());
}

TEST_F(StartUpTest, AWindowThatCannotOpenStopsWithARunTimeErrorAndStatusOne) {
  auto run = [this] {
    static FailingWindow p(settingsFolder.string());
    failing = &p;
    SetCurrentPlatform(&p);
    std::atexit(ReportAlert);
    StartUp();
  };
  // The pattern accepts any error number. The bar is escaped because a bare one would mean a
  // choice between two patterns.
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "alerts=1 icon=3 text=Run-time error [0-9]+\\|");
}

void ReportShutDown() {
  std::fprintf(stderr, "open=%d freed=%d/%d saved=%u\n", int(reported->mainWindowOpen), reported->picturesDeleted,
               reported->picturesLoaded, game.savedScreenBitmap);
}

TEST_F(StartUpTest, ShutDownFreesEveryPictureClosesTheWindowAndExitsWithZero) {
  auto run = [this] {
    reported = &platform();
    // Both corners are included, so 0 to 639 by 0 to 479 is the whole 640 by 480 window. This
    // picture is one of the two freed beyond the 16 loaded, and its field in the record must be
    // back at 0 afterwards.
    game.savedScreenBitmap = CapturePicture(0, 0, 639, 479);
    std::atexit(ReportShutDown);
    ShutDown();
  };
  // 16 pictures loaded; the clean table and the saved screen are freed with them.
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "open=0 freed=18/16 saved=0");
}

}  // namespace
