// The status line, dice and puck, and the whole-table repaints on the headless platform.
#include <gtest/gtest.h>

#include "display/display.h"
#include "tests/support/fixture.h"

namespace {

// Checks table drawing by setting bets or a point, recording the platform's calls while one
// display function runs, and reading back pictures, positions and texts. Record starts a recording
// from an empty list and leaves it switched on, so a test with several rounds clears the list
// itself before each. Calls picks one kind of call in drawing order, which lets the tests check
// what lies over what. Where the result matters more than the calls, the window's pixels are read
// directly.
class Table : public GameTest {
 protected:
  void Record() {
    platform().recordDrawing = true;
    platform().drawCalls.clear();
  }
  std::vector<DrawCall> Calls(const std::string& what) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : platform().drawCalls)
      if (c.what == what) out.push_back(c);
    return out;
  }
};

// Each amount takes two calls at the same x: a run of blanks that wipes the old number, then the
// new number. In the other order the blanks would erase what was just printed.
TEST_F(Table, StatusLinePrintsEachAmountOverItsBlanks) {
  game.rackAmount = 30;
  game.cash = 995;
  game.passLineBet = 5;
  game.fieldBet = -1;  // a negative amount prints its sign
  Record();
  DrawStatusLine();
  const std::vector<DrawCall> texts = Calls("TextOut");
  ASSERT_EQ(texts.size(), 6u);
  const struct {
    int x;
    std::string text;
  } expected[] = {{200, std::string(13, ' ')}, {200, "30"}, {315, std::string(16, ' ')}, {315, "995"},
                  {465, std::string(16, ' ')}, {465, "4"}};
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].x, expected[i].x);
    EXPECT_EQ(texts[i].y, 418);
    EXPECT_EQ(texts[i].text, expected[i].text);
  }
  // DrawStatusLine also stores the sum it prints: 5 on the Pass Line and -1 on the Field make 4.
  EXPECT_EQ(game.tableTotal, 4);
}

TEST_F(Table, StatusLineBackgroundIsTheRailColour) {
  // The stand-in table picture is one colour, so the rail sampled at (5, 50) is that colour.
  EXPECT_EQ(game.railColour, platform().Window().At(5, 50));
  EXPECT_EQ(NearestPaletteColour(255, 0, 0), RGB(255, 0, 0));
  // No channel matches exactly here: 120, 130, 10 is off by 8, 2 and 10 from the expected 128,
  // 128, 0.
  EXPECT_EQ(NearestPaletteColour(120, 130, 10), RGB(128, 128, 0));
  EXPECT_EQ(NearestPaletteColour(250, 250, 250), RGB(255, 255, 255));
}

TEST_F(Table, DiceAndPuckStandInTheirPlaces) {
  Record();
  // Die faces count from 0, so 0 and 5 are a one and a six, and they index dieBitmap directly.
  DrawDice(0, 5);
  std::vector<DrawCall> pictures = Calls("PutPicture");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].picture, game.dieBitmap[0]);
  EXPECT_EQ(pictures[0].x, 101);
  EXPECT_EQ(pictures[0].y, 180);
  EXPECT_EQ(pictures[1].picture, game.dieBitmap[5]);
  EXPECT_EQ(pictures[1].x, 157);

  // The rows depend on their order, because the puck remembers its place: point 0 turns it off
  // without moving it, so it is at 75 at first but stays at 210 after the six. The 3, which is no
  // point, lands at 385 like the ten.
  const struct {
    int point;
    int x;
    bool on;
  } pucks[] = {{0, 75, false}, {6, 210, true}, {0, 210, false}, {9, 326, true}, {4, 95, true},
               {5, 150, true}, {8, 270, true}, {10, 385, true}, {3, 385, true}};
  for (const auto& p : pucks) {
    platform().drawCalls.clear();
    DrawPuck(p.point);
    pictures = Calls("PutPicture");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(game.puckX, p.x) << p.point;
    // The mask has to come before the puck itself, both at the same height, for the puck to show
    // on top.
    EXPECT_EQ(pictures[0].picture, game.puckMaskBitmap);
    EXPECT_EQ(pictures[1].picture, p.on ? game.puckOnBitmap : game.puckOffBitmap) << p.point;
    EXPECT_EQ(pictures[1].y, 10);
  }
  platform().drawCalls.clear();
  ErasePuckRow();
  const std::vector<DrawCall> parts = Calls("PutPicturePart");
  ASSERT_EQ(parts.size(), 1u);
  // The strip covers x 75 to 495 and y 10 to 45, wide enough for each puck place from 75 to 385.
  EXPECT_EQ(parts[0].x, 75);
  EXPECT_EQ(parts[0].y, 10);
  EXPECT_EQ(parts[0].width, 420);
  EXPECT_EQ(parts[0].height, 35);
}

// The full 640 by 480 copy must be the first part drawn, since it would wipe out any chip or
// number put down before it.
TEST_F(Table, RepaintTableCopiesTheWholeTableOnceThenDrawsWhatStands) {
  game.bigSixBet = 5;
  Record();
  RepaintTable();
  const std::vector<DrawCall> parts = Calls("PutPicturePart");
  ASSERT_GE(parts.size(), 1u);
  EXPECT_EQ(parts[0].width, 640);
  EXPECT_EQ(parts[0].height, 480);
  int wholeCopies = 0;
  // Each comparison adds 1 or 0, so this counts full-size copies; a second one would cover the
  // bets.
  for (const DrawCall& c : parts) wholeCopies += c.width == 640 && c.height == 480;
  EXPECT_EQ(wholeCopies, 1);
  bool bigSixDrawn = false;
  for (const DrawCall& c : Calls("PutPicture")) bigSixDrawn |= c.picture == game.chip5Bitmap && c.x == 67 && c.y == 280;
  EXPECT_TRUE(bigSixDrawn);
  EXPECT_EQ(Calls("TextOut").size(), 6u);
}

TEST_F(Table, AfterASevenTheDiceBoxStaysAndWhatStoodIsDrawnAgain) {
  RepaintTable();
  // Paint the dice box and a spot outside it, then wipe after a seven.
  platform().Window().At(150, 200) = 0x010203;
  platform().Window().At(300, 100) = 0x010203;
  // These bets are set after the repaint, so their chips can only come from RedrawAfterSevenOut.
  game.comeBet = 5;
  game.sevenBet = 25;
  Record();
  RedrawAfterSevenOut();
  EXPECT_EQ(platform().Window().At(150, 200), 0x010203u);  // x 0..208, y 177..231 is not restored
  EXPECT_NE(platform().Window().At(300, 100), 0x010203u);
  bool come = false, seven = false;
  for (const DrawCall& c : Calls("PutPicture")) {
    come |= c.x == 302 && c.y == 200;
    seven |= c.x == 457 && c.y == 105;
  }
  EXPECT_TRUE(come);
  EXPECT_TRUE(seven);
}

// The clean copy of the table is not among the 16 counted as loaded, yet it counts as deleted,
// hence 17.
TEST_F(Table, FreeBitmapsDeletesEveryPictureOnce) {
  const int loaded = platform().picturesLoaded;
  EXPECT_EQ(loaded, 16);
  FreeBitmaps();
  EXPECT_EQ(platform().picturesDeleted, 16 + 1);  // the 16 pictures and the clean copy of the table
  FreeBitmaps();                                  // a second call finds every handle already 0
  EXPECT_EQ(platform().picturesDeleted, 17);
  EXPECT_EQ(game.savedScreenBitmap, 0u);
}

}  // namespace
