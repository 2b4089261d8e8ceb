// The History window's "Net by bet": its rows in the bets' places on the table, each within its column.
#include "session/history_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "session/record.h"

namespace {

constexpr int kPicture = kHistoryDialog * 1000 + kHistoryPicture;

// Letters of a proportional font: capitals and figures wider than the average the platform gives.
class WideLetters : public HeadlessPlatform {
 public:
  int TextWidth(const std::string& text) override {
    int width = 0;
    for (char c : text) width += (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? 9 : c == '$' ? 8 : 5;
    return width;
  }
};

struct Drawn {
  std::string text;
  int x, y, right;
};

class HistoryViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCurrentPlatform(&platform_);
    sessionRecord = SessionRecord{};
  }
  void TearDown() override {
    HistoryWindowClosed();
    sessionRecord = SessionRecord{};
    SetCurrentPlatform(nullptr);
  }
  void Decided(const std::string& name, int64_t net) {
    BetKindTotals& k = sessionRecord.betKinds[BetKindIndex(name)];
    ++k.decisions;
    (net > 0 ? k.won : k.lost) += net > 0 ? net : -net;
  }
  // The texts of the net-by-bet rows as drawn, top to bottom of each column.
  std::vector<Drawn> Rows() {
    platform_.drawCalls.clear();
    platform_.recordDrawing = true;
    OpenHistoryWindow();
    platform_.recordDrawing = false;
    std::vector<Drawn> rows;
    for (const DrawCall& d : platform_.drawCalls)
      if (d.target == kPicture && d.what == "TextOut" && d.y >= 288)
        rows.push_back({d.text, d.x, d.y, d.x + platform_.TextWidth(d.text)});
    return rows;
  }
  WideLetters platform_;
};

TEST_F(HistoryViewTest, NetByBetKeepsTheTablesOrderAndItsColumns) {
  // Decided in an order of their own, with nets that change the biggest from one roll to the next.
  Decided("Hard Six", 1040);
  Decided("Passline Odds", -1040);  // the settlers' names: the table's are shown
  Decided("Field", 5);
  Decided("Don't Pass", 25);
  Decided("Pass Line", -200000);
  Decided("Come", 10);
  Decided("Horn", -4);
  Decided("Six", 14);
  Decided("Big Eight", 1234567890);
  std::vector<std::string> names;
  const std::vector<Drawn> rows = Rows();
  for (const Drawn& d : rows)
    if (d.text[0] != '+' && d.text[0] != '-') names.push_back(d.text);
  const std::vector<std::string> inTablesOrder = {"Come",      "Place Six",      "Don't Pass", "Big Eight", "Field",
                                                  "Pass Line", "Pass Line Odds", "Hard Six",   "Horn"};
  ASSERT_EQ(names.size(), inTablesOrder.size());
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(inTablesOrder[i].rfind(names[i].substr(0, names[i].size() - (names[i].back() == '.')), 0), 0u)
        << names[i] << " at " << i;
  // Nothing runs into the next text of its line or past the window's right edge.
  for (const Drawn& a : rows) {
    EXPECT_LE(a.right, 600 - 4) << a.text;
    for (const Drawn& b : rows)
      if (&a != &b && a.y == b.y && a.x < b.x) {
        EXPECT_LT(a.right, b.x) << a.text << " runs into " << b.text;
      }
  }

  // Another roll moves the nets about; the rows stay where they were.
  Decided("Field", -5000);
  Decided("Come", 90000);
  std::vector<std::string> again;
  for (const Drawn& d : Rows())
    if (d.text[0] != '+' && d.text[0] != '-') again.push_back(d.text);
  EXPECT_EQ(again, names);
}

// With more kinds than the rows hold, the last row says how many more were decided.
TEST_F(HistoryViewTest, MoreBetsThanRowsAreCounted) {
  for (const char* name :
       {"Don't Come", "Don't Odds", "Come", "Come Odds", "Four", "Five", "Six", "Eight", "Nine", "Ten", "Don't Pass",
        "Big Six", "Big Eight", "Field", "Pass Line", "Pass Line Odds", "Seven", "Any Craps"})
    Decided(name, 5);
  const std::vector<Drawn> rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().text, "and 3 more");
}

}  // namespace
