// Unique keyboard letters in a menu: which item moves, to which letter, and what stays untouched.
#include "platform/common/mnemonics.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The result is lower case whatever the text has, and 0 when nothing is marked. A double ampersand
// is a literal one: in "Salt && &Pepper" the pair is passed over and the P counts. An ampersand at
// the very end marks nothing.
TEST(Mnemonics, TheLetterAnAmpersandMarks) {
  EXPECT_EQ(MnemonicOf("R&oll   R Btn"), 'o');
  EXPECT_EQ(MnemonicOf("&Exit"), 'e');
  EXPECT_EQ(MnemonicOf("Don't &10 Odds"), '1');
  EXPECT_EQ(MnemonicOf("Salt && &Pepper"), 'p');
  EXPECT_EQ(MnemonicOf("Salt && Pepper"), 0);
  EXPECT_EQ(MnemonicOf("-"), 0);
  EXPECT_EQ(MnemonicOf("Trailing&"), 0);
}

// The search walks on from the old mark. In the Game menu "&Exit" finds e held by "R&etrieve
// Config" and moves to x; in "Lo&t" the t is held and the text ends, so the search wraps to L.
TEST(Mnemonics, TheLaterOfTwoClashingItemsTakesTheNextFreeLetterOfItsOwnText) {
  struct Case {
    const char* what;
    std::vector<std::string> texts, shown;
  } cases[] = {
      {"the Action menu",
       {"R&oll   R Btn", "All Bets &Off", "All Bets &Down", "&Bets Work on Come"},
       {"R&oll   R Btn", "All Bets O&ff", "All Bets &Down", "&Bets Work on Come"}},
      {"the Game menu, separators left alone",
       {"&New", "&Configure", "R&etrieve Config", "&Save Config", "-", "&Results", "-", "&Exit"},
       {"&New", "&Configure", "R&etrieve Config", "&Save Config", "-", "&Results", "-", "E&xit"}},
      {"the bar",
       {"&Game", "&Action", "&Hardways", "O&dds", "&Help"},
       {"&Game", "&Action", "&Hardways", "O&dds", "H&elp"}},
      {"a letter another item marks itself is skipped, even a later one's",
       {"&Ab", "&Abc", "&Bx"},
       {"&Ab", "Ab&c", "&Bx"}},
      {"past the end of its text the search starts again from its start", {"&Tea", "Lo&t"}, {"&Tea", "&Lot"}},
      {"blanks and punctuation are never marks", {"&Go", "G&o !", "&G-o"}, {"&Go", "G&o !", "&G-o"}},
      {"no free letter: the mark stays", {"&Ab", "&Ba", "&AB"}, {"&Ab", "&Ba", "&AB"}},
      {"case does not matter", {"&sit", "&Sat"}, {"&sit", "S&at"}},
      {"unmarked items take no letter", {"Plain", "&Plan"}, {"Plain", "&Plan"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UniqueMnemonics(c.texts), c.shown);
  }
}

// The marks come out as f, i, x, u and o: "&Fix" skips both f and the i that "&Five" has just
// taken. The set drops repeats, so its size equals the item count only if no two marks are the
// same.
TEST(Mnemonics, ItemsWithFreeLettersEndUpUnique) {
  const std::vector<std::string> texts = {"&Four", "&Five", "&Fix", "&Fun", "&Foxy"};
  std::set<char> marks;
  for (const std::string& t : UniqueMnemonics(texts)) marks.insert(MnemonicOf(t));
  EXPECT_EQ(marks.size(), texts.size());
}

}  // namespace
