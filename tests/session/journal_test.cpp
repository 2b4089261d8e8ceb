// The session journal on disk: whole lines appended, read back with a cut last line dropped, failures told
// in words and never a word written past them, an older journal never left half-written.
#include "session/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("journal-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() { std::filesystem::remove_all(path); }
};

TEST(Journal, LinesAreAppendedWholeAndReadBack) {
  Folder f;
  const std::string file = (f.path / "current.zsession").string();
  JournalWriter w;
  ASSERT_TRUE(w.Start(file, "# heading\nconfig cash=500\n"));
  w.Append("click 130 430", false);
  w.Append("roll 3 4", true);
  w.AppendLines("menu 7\nroll 1 2\n", false);  // a batch of whole lines in one write
  EXPECT_TRUE(w.Failure().empty());
  w.Close();
  EXPECT_EQ(Slurp(file), "# heading\nconfig cash=500\nclick 130 430\nroll 3 4\nmenu 7\nroll 1 2\n");
  const JournalText t = ReadJournal(file);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"# heading", "config cash=500", "click 130 430", "roll 3 4", "menu 7",
                                               "roll 1 2"}));
  EXPECT_FALSE(t.tornLineDropped);
  EXPECT_TRUE(t.error.empty());
}

// A journal gone on with (after a failure, once the disk takes it again) starts its next line on a line of
// its own: a last line cut short is cut off first, and whole lines stay as they are.
TEST(Journal, GoingOnCutsOffALastLineCutShort) {
  Folder f;
  const auto file = f.path / "current.zsession";
  for (const auto& [before, after] :
       std::vector<std::pair<std::string, std::string>>{{"menu 1\nroll 3", "menu 1\nroll 3 4\n"},
                                                        {"menu 1\n", "menu 1\nroll 3 4\n"},
                                                        {"roll 3", "roll 3 4\n"},
                                                        {"", "roll 3 4\n"},
                                                        {"menu 1\n" + std::string(70000, 'x'), "menu 1\nroll 3 4\n"}}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
    JournalWriter w;
    ASSERT_TRUE(w.Continue(file.string()));
    w.Append("roll 3 4", false);
    w.Close();
    EXPECT_EQ(Slurp(file), after) << before.substr(0, 20);
  }
}

TEST(Journal, ALastLineCutShortIsDroppedAndAMissingJournalIsEmpty) {
  Folder f;
  const auto file = f.path / "current.zsession";
  std::ofstream(file) << "menu 1\nroll 3";
  const JournalText t = ReadJournal(file.string());
  EXPECT_EQ(t.lines, std::vector<std::string>{"menu 1"});
  EXPECT_TRUE(t.tornLineDropped);
  const JournalText none = ReadJournal((f.path / "none").string());
  EXPECT_TRUE(none.lines.empty());
  EXPECT_TRUE(none.error.empty());
  EXPECT_FALSE(ReadJournal(f.path.string()).error.empty()) << "a folder is no journal";
}

// A full disk: the line that does not fit ends the journal, in words, and nothing more is written.
TEST(Journal, AFullDiskEndsTheJournalInWords) {
  JournalWriter w;
  ASSERT_TRUE(w.Continue("/dev/full"));
  w.Append("roll 3 4", true);
  EXPECT_EQ(w.Failure().rfind("The disk is full: the session is no longer being kept", 0), 0u) << w.Failure();
  EXPECT_FALSE(w.Open());
  w.Append("roll 1 1", true);  // nothing, and no second failure
  EXPECT_EQ(w.Failure().rfind("The disk is full", 0), 0u);
  // A journal started afresh where there is room is kept again, its failure gone.
  Folder f;
  const std::string file = (f.path / "current.zsession").string();
  ASSERT_TRUE(w.Start(file, "menu 1\n"));
  EXPECT_EQ(w.Failure(), "");
  w.Append("roll 1 1", true);
  EXPECT_EQ(Slurp(file), "menu 1\nroll 1 1\n");
}

// A journal that cannot be started leaves the older one as it was.
TEST(Journal, AJournalThatCannotStartLeavesTheOlderOneWhole) {
  Folder f;
  const auto blocker = f.path / "state";
  std::ofstream(blocker) << "a file where the folder should be";
  JournalWriter w;
  EXPECT_FALSE(w.Start((blocker / "zandek" / "current.zsession").string(), "menu 1\n"));
  EXPECT_EQ(w.Failure().rfind("A file stands where a folder should be", 0), 0u) << w.Failure();
  EXPECT_EQ(Slurp(blocker), "a file where the folder should be");
}

TEST(Journal, ArchivedUnderDatedNamesKeepingTheNewest) {
  Folder f;
  const auto sessions = f.path / "sessions";
  std::string last;
  for (int i = 0; i < 4; ++i) {
    const auto file = f.path / "current.zsession";
    std::ofstream(file) << "roll " << i + 1 << " 1\n";
    last = ArchiveJournal(file.string(), sessions.string(), "2026-12-26-08000" + std::to_string(i), 3);
    ASSERT_FALSE(last.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  EXPECT_EQ(Slurp(last), "roll 4 1\n");
  int kept = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(sessions)) ++kept;
  EXPECT_EQ(kept, 3);
  EXPECT_FALSE(std::filesystem::exists(sessions / "zandek-2026-12-26-080000.zsession")) << "the oldest goes";
  // The same stamp twice: a second name beside the first.
  std::ofstream(f.path / "again") << "menu 1\n";
  EXPECT_EQ(ArchiveJournal((f.path / "again").string(), sessions.string(), "2026-12-26-080003", 0),
            (sessions / "zandek-2026-12-26-080003-2.zsession").string());
}

// The dice and puck a journal started over by a new game shows: read back as written, and nothing else
// read as them.
TEST(Journal, TheTableShownReadsBackAsWrittenAndNothingElse) {
  TableShown shown;
  ASSERT_TRUE(ReadTableShown(TableShownLine({3, 4, 95}), shown));
  EXPECT_EQ(TableShownLine({3, 4, 95}), "# dice 3 4, puck at 95");
  EXPECT_EQ(shown.face1, 3);
  EXPECT_EQ(shown.face2, 4);
  EXPECT_EQ(shown.puckX, 95);
  for (const char* other :
       {"# dice 0 4, puck at 95", "# dice 3 7, puck at 95", "# dice 3 4, puck at 950", "# dice 3 4, puck at +95",
        "# dice 3 4, puck at 95 ", "# dice 3 4", "#dice 3 4, puck at 95", "roll 3 4", "# at 2026-12-26T20:00:00Z"}) {
    TableShown untouched;
    EXPECT_FALSE(ReadTableShown(other, untouched)) << other;
    EXPECT_EQ(untouched.puckX, 75) << other;
  }
}

// A roll being settled stands in the journal alone: its lines never reach the script, and only a roll
// left unsettled at the journal's end (comments after it at most) is played again, with the answers given.
TEST(Journal, OnlyARollLeftUnsettledAtTheEndIsPlayedAgain) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool pending;
    int face1, face2;
    std::vector<int32_t> answers;
  };
  const std::string rolled = RolledLine(5, 6), parlay = AnsweredLine(101), down = AnsweredLine(103);
  const Case cases[] = {
      {"no roll", {"menu 1", "click 130 430"}, false, 0, 0, {}},
      {"settled", {"menu 1", rolled, parlay, "winner parlay", "roll 5 6"}, false, 0, 0, {}},
      {"dice landed", {"menu 1", rolled}, true, 5, 6, {}},
      {"one answered", {"menu 1", rolled, parlay, "# at 2027-01-04T01:00:00Z"}, true, 5, 6, {101}},
      {"two answered", {"roll 1 1", rolled, parlay, down}, true, 5, 6, {101, 103}},
      {"a later roll", {rolled, parlay, "winner parlay", "roll 5 6", RolledLine(2, 2)}, true, 2, 2, {}},
      {"faces out of range", {"menu 1", "# rolled 7 1"}, false, 0, 0, {}},
      {"answer without a roll", {"menu 1", parlay}, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.lines;
    const PendingRoll roll = TakePendingRoll(lines);
    EXPECT_EQ(roll.pending, c.pending) << c.name;
    if (c.pending) {
      EXPECT_EQ(roll.face1, c.face1) << c.name;
      EXPECT_EQ(roll.face2, c.face2) << c.name;
    }
    EXPECT_EQ(roll.answers, c.answers) << c.name;
    for (const std::string& line : lines)
      EXPECT_TRUE(line.rfind("# rolled", 0) != 0 && line.rfind("# answered", 0) != 0) << c.name << ": " << line;
    EXPECT_EQ(lines.size() + std::count_if(c.lines.begin(), c.lines.end(),
                                           [](const std::string& l) {
                                             return l.rfind("# rolled", 0) == 0 || l.rfind("# answered", 0) == 0;
                                           }),
              c.lines.size())
        << c.name << ": every other line kept";
  }
}

}  // namespace
