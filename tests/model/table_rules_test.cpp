// Rule files: what each key sets, the words a row's payout is told in, and the files that are refused.
#include "model/table_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// EXPECT_TRUE is used because a fatal ASSERT cannot stand in a function that returns a value. A
// refused text therefore fails the test with the reader's message, yet the caller still goes on
// with the rules returned.
TableRules Read(const std::string& text) {
  TableRules rules;
  RuleFileError error;
  EXPECT_TRUE(ReadTableRules(text, "my.table", rules, error)) << error.Message();
  return rules;
}

// The classic table must stay the first preset. Its text is held against the built-in table twice,
// by the rows and by the written form.
TEST(RuleFile, TheClassicPresetIsTheClassicTable) {
  const TableRules classic = Read(TablePresets().front().text);
  EXPECT_EQ(std::string(TablePresets().front().key), "classic");
  EXPECT_EQ(classic.rows, ClassicRules()->rows);
  EXPECT_EQ(WriteTableRules(classic), WriteTableRules(*ClassicRules()));
}

TEST(RuleFile, KeysSetTheirRows) {
  const TableRules r = Read(
      "# comments and blank lines are skipped\n\n"
      "name = Home Game\nodds = 3-4-5\nlay-odds = 6\nminimum = 5\nmaximum = 500\nbar = 12\n"
      "big-six-eight = casino\nhorn = split\nc-and-e = split\nfield-12 = 2 to 1\nplace-6 = 7 to 5\n"
      "place-6-unit = 5\nhard-4 = 8 for 1\ntwo = 30 for 1\n");
  EXPECT_EQ(r.name, "Home Game");
  // The flat bet is 10 and the last argument the configured multiple. With 3-4-5 the file's own
  // multiples count instead: 3 x 10 on 4, 4 x 10 on 9, 5 x 10 on 8, and a lay of 6 x 10 on any
  // point tried here.
  EXPECT_EQ(r.OddsLimit(4, false, 10, 2), 30);
  EXPECT_EQ(r.OddsLimit(9, false, 10, 2), 40);
  EXPECT_EQ(r.OddsLimit(8, false, 10, 2), 50);
  EXPECT_EQ(r.OddsLimit(5, true, 10, 2), 60);
  EXPECT_EQ(ClassicRules()->OddsLimit(8, false, 10, 3), 30) << "the classic table takes the configured odds";
  EXPECT_EQ(r.minimumBet, 5);
  EXPECT_EQ(r.maximumBet, 500);
  // Moving the bar to 12 must also turn the 2 from a standoff into a win, so both numbers are
  // checked.
  EXPECT_TRUE(r[kRowDontPass].Pushes(12));
  EXPECT_TRUE(r[kRowDontPass].Wins(2));
  EXPECT_TRUE(r[kRowBigSix].Loses(7));
  EXPECT_EQ(PaysText(r[kRowField]), "1 to 1, 2 to 1 on 2 or 12");
  EXPECT_EQ(PaysText(r[kRowPlace6]), "7 to 5, in units of $5");
  EXPECT_EQ(PaysText(r[kRowHard4]), "8 for 1");
  // "8 for 1" counts the returned stake, so the row holds a net 7 to 1 while its text keeps the
  // wording of the file.
  EXPECT_EQ(r[kRowHard4].pays[4], (Pay{7, 1}));
  // the split Horn from the Two's 29 to 1 and the Twelve's 30 to 1: (29 - 3) / 4 and (30 - 3) / 4
  EXPECT_EQ(r[kRowHorn].pays[2], (Pay{13, 2}));
  // One quarter of the Horn wins and the other three are lost, hence the 3 taken off. Pays are
  // held in lowest terms: the Two's 26/4 became 13 to 2, while 27/4 cannot be reduced.
  EXPECT_EQ(r[kRowHorn].pays[12], (Pay{27, 4}));
  // On 11 the split bet loses its craps half, so the classic 15 to 2 becomes (15 - 1) / 2 = 7 to
  // 1; the craps pay is the classic 3 to 1.
  EXPECT_EQ(PaysText(r[kRowCAndE]), "3 to 1 on 2, 3 or 12, 7 to 1 on 11");
  // written out and read again, the same table
  const TableRules again = Read(WriteTableRules(r));
  EXPECT_EQ(again.rows, r.rows);
  EXPECT_EQ(WriteTableRules(again), WriteTableRules(r));
}

TEST(RuleFile, TheClassicTableTellsItsPayoutsAsBefore) {
  const TableRules& c = *ClassicRules();
  // The Horn's 30 to 4 is told unreduced, in step with its unit of $4, and numbers with the same
  // pay share one phrase.
  const std::pair<RuleRow, const char*> cases[] = {
      {kRowField, "1 to 1, 2 to 1 on 2, 3 to 1 on 12"},
      {kRowPlace4, "9 to 5, in units of $5"},
      {kRowHorn, "30 to 4 on 2 or 12, 15 to 4 on 3 or 11, in units of $4"},
      {kRowCAndE, "3 to 1 on 2, 3 or 12, 15 to 2 on 11"},
      {kRowComeOdds, "true odds cut to whole dollars: 2 to 1 on 4 and 10, 3 to 2 on 5 and 9, 6 to 5 on 6 and 8"},
      {kRowDontOdds, "lay odds cut to whole dollars: 1 to 2 on 4 and 10, 2 to 3 on 5 and 9, 5 to 6 on 6 and 8"},
      {kRowSeven, "4 to 1"},
  };
  for (const auto& [row, text] : cases) EXPECT_EQ(PaysText(c[row]), text) << c[row].name;
}

// Each bad file is refused with the file, the line and the key, and nothing read from it is kept.
TEST(RuleFile, BadFilesAreRefusedNamingFileLineAndKey) {
  // A line of 0 marks a fault not tied to a single line, and an empty key one not tied to a key.
  // The words need only occur somewhere in the error's text.
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* key;
    const char* words;
  };
  const Case cases[] = {
      {"an unknown key", "name = X\nfield-7 = 2 to 1\n", 2, "field-7", "no such key"},
      {"a missing value", "seven =\n", 1, "seven", "no value"},
      {"no = at all", "seven 4 to 1\n", 1, "seven 4 to 1", "no \"=\""},
      {"a payout of 0", "place-6 = 0 to 6\n", 1, "place-6", "not a payout above 0"},
      {"a payout below 0", "hard-4 = -7 to 1\n", 1, "hard-4", "not a payout above 0"},
      {"a payout for one that pays nothing", "two = 1 for 1\n", 1, "two", "not a payout above 0"},
      {"an odds multiple above 100", "odds = 3-4-101\n", 1, "odds", "multiple from 1 to 100"},
      {"a duplicate key", "seven = 4 to 1\n# again\nseven = 5 to 1\n", 3, "seven", "set twice"},
      {"binary bytes", std::string("name = X\n\x01\x02", 11), 0, "", "binary bytes"},
      {"a file too big", std::string(200 * 1024, '#'), 0, "", "more than a rule file's"},
      {"a maximum below the minimum", "minimum = 50\nmaximum = 10\n", 0, "maximum", "below the minimum"},
      {"a bar of 3", "bar = 3\n", 1, "bar", "2 or 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rules start out filled and named "kept". Cases with a good "name = X" before the bad
    // part would show up here if the reader stored values as it went.
    TableRules rules = *ClassicRules();
    rules.name = "kept";
    RuleFileError error;
    EXPECT_FALSE(ReadTableRules(c.text, "bad.table", rules, error));
    EXPECT_EQ(rules.name, "kept");
    EXPECT_EQ(error.file, "bad.table");
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.key, c.key);
    EXPECT_NE(error.what.find(c.words), std::string::npos) << error.what;
    // rfind with position 0 can match only at the start, so this asks that the message begin with
    // the file's name.
    EXPECT_EQ(error.Message().rfind("bad.table", 0), 0u) << error.Message();
  }
}

// A file of 100 MB is refused after its first bytes, without reading it all; one that cannot be read says so.
TEST(RuleFile, AHugeFileAndAMissingOne) {
  // The process id keeps test runs going on at the same time from sharing, and removing, one file.
  const fs::path huge = fs::temp_directory_path() / ("zandek-huge-" + std::to_string(::getpid()) + ".table");
  { std::ofstream out(huge); }
  fs::resize_file(huge, 100u * 1024 * 1024);  // sparse: 100 MB of NUL bytes
  TableRules rules;
  RuleFileError error;
  EXPECT_FALSE(LoadTableRules(huge.string(), rules, error));
  EXPECT_EQ(error.file, huge.string());
  EXPECT_NE(error.what.find("more than a rule file's"), std::string::npos) << error.what;
  fs::remove(huge);
  // The argument may be a preset's key or a path, so the message for a name that is neither speaks
  // of both.
  EXPECT_FALSE(LoadTableRules("/no/such/rules.table", rules, error));
  EXPECT_NE(error.Message().find("no such preset or readable file"), std::string::npos);
}

}  // namespace

namespace {

// A page that cannot be opened comes back as an empty string, with no error of its own.
std::string HelpPage(const char* name) {
  std::ifstream in(std::string(ZANDEK_SOURCE_DIR) + "/resources/help/" + name);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Help's pay lines are the table's: the page as written is the classic table's, and at another table each
// marked line tells that table's pay.
TEST(RuleFile, HelpsPayLinesAreTheTables) {
  const std::string page = HelpPage("bets.html");
  // This has to stop the test first: an empty page would equal its filled copy and pass the next
  // check for nothing.
  ASSERT_NE(page.find("<!--pays:field-12-->"), std::string::npos);
  EXPECT_EQ(FillPayLines(page, *ClassicRules()), page);
  TableRules strip;
  RuleFileError error;
  ASSERT_TRUE(LoadTableRules("strip", strip, error));
  const std::string filled = FillPayLines(page, strip);
  // The marks stay in the filled page around the new text. With 12 barred the don't side wins on 2
  // or 3, and the split Horn pays (30 - 3) / 4 = 27 to 4 and (15 - 3) / 4 = 3 to 1.
  for (const char* line : {"12 pays <!--pays:field-12-->2 to 1<!--/pays-->",
                           "a <!--pays:bar-->12<!--/pays--> is barred", "<!--pays:dont-wins-->2 or 3<!--/pays--> wins",
                           "<!--pays:horn-->27 to 4 on 2 or 12, 3 to 1 on 3 or 11, in units of $4<!--/pays-->"})
    EXPECT_NE(filled.find(line), std::string::npos) << line;
  TableRules forOne;
  ASSERT_TRUE(LoadTableRules("for-one", forOne, error));
  EXPECT_NE(FillPayLines(page, forOne).find("<!--pays:two-->30 for 1<!--/pays-->"), std::string::npos);
  // A mark with an unknown key keeps its text, and a known one without its closing mark is left as
  // it stands.
  EXPECT_EQ(FillPayLines("<!--pays:nosuch-->kept<!--/pays--> <!--pays:seven-->", forOne),
            "<!--pays:nosuch-->kept<!--/pays--> <!--pays:seven-->");
}

}  // namespace
