// The four table messages: their texts and captions exactly, the one "  OK  " button, and the screen put back.
#include <gtest/gtest.h>

#include "betting/betting.h"
#include "display/display.h"
#include "tests/betting/betting_cases.h"
#include "tests/support/fixture.h"

namespace {

// Calls ShowTableMessage and checks both what the player is shown and what is left behind. The
// headless platform keeps each box in its alerts list, which the tests compare with a table of
// exact texts or simply count. One test hooks the alert's answer to damage the window while the
// box is up, then compares the pixels. The last runs every kind over a table with bets and a
// point, to show that messages only report.
struct MessageCase {
  const char* rule;
  int kind;
  int32_t minimumBet;
  const char* text;
  const char* caption;
};

// The minimum is joined when the message is shown, so the loop sets it for each row. A negative
// one puts its sign before the dollar: -3 becomes -$3.
const MessageCase kMessages[] = {
    {"bet too small joins the minimum of 10", BetTooSmall, 10, "The minimum bet on | this table is $10.",
     "BET TOO SMALL"},
    {"bet too small joins the minimum of 25", BetTooSmall, 25, "The minimum bet on | this table is $25.",
     "BET TOO SMALL"},
    {"a negative minimum keeps its minus sign", BetTooSmall, -3, "The minimum bet on | this table is -$3.",
     "BET TOO SMALL"},
    {"out of cash", OutOfCash, 1, "You've run out of money. | Go use the teller machine!", "OUT OF CASH"},
    {"cannot remove the pass line", CannotRemoveBet, 1, "Passline bet cannot be removed | while point is established.",
     "CANNOT REMOVE BET"},
    {"increase the bet, two blanks after the bar", IncreaseBet, 1,
     "The offered bet is insufficient. |  Increase bet amount.", "INCREASE BET"},
};

class TableMessages : public GameTest {};

TEST_F(TableMessages, TextsCaptionsAndButton) {
  for (const MessageCase& c : kMessages) {
    SCOPED_TRACE(c.rule);
    platform().alerts.clear();
    game.minimumBet = c.minimumBet;
    ShowTableMessage(c.kind);
    // An ASSERT ends the test here, because reading alerts[0] from an empty list would be
    // undefined.
    ASSERT_EQ(platform().alerts.size(), 1u);
    const HeadlessAlert& a = platform().alerts[0];
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(a.caption, c.caption);
    EXPECT_EQ(a.icon, AlertStop);
    EXPECT_EQ(a.defaultButton, 1);
    EXPECT_EQ(a.labels, "  OK  ");
    EXPECT_EQ(game.messageText, c.text);
  }
}

TEST_F(TableMessages, NoBoxForAnUnknownKind) {
  ShowTableMessage(0);
  ShowTableMessage(5);
  EXPECT_TRUE(platform().alerts.empty());
}

TEST_F(TableMessages, TheScreenUnderTheBoxIsPutBack) {
  game.passLineBet = 99;
  game.hornBet = 8;
  // Puts the two bets' chips on the window, so the comparison covers stacks as well as bare felt.
  RepaintTable();
  const std::vector<Colour> before = platform().Window().pixels;
  // Stands for the screen saved by an earlier message. The next message must delete this picture
  // when it saves its own, or each box would leave one behind.
  const Picture oldSaved = platform().AddPicture(HeadlessImage{1, 1, {0}});
  game.savedScreenBitmap = oldSaved;
  HeadlessPlatform* p = &platform();
  // The responder runs while the box is open, after the screen was saved and before it is put
  // back, so its block is gone only if the restore works.
  p->alertResponder = [p](const HeadlessAlert& a) {
    // What the box leaves on the window where it stood.
    for (int y = 200; y < 280; ++y)
      for (int x = 220; x < 420; ++x) p->Window().At(x, y) = 0xFF00FF;
    return a.defaultButton;
  };
  ShowTableMessage(OutOfCash);
  ASSERT_EQ(p->alerts.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure does not print every pixel of both screens.
  EXPECT_TRUE(p->Window().pixels == before);
  EXPECT_EQ(p->FindPicture(oldSaved), nullptr);
  const HeadlessImage* saved = p->FindPicture(game.savedScreenBitmap);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->width, 640);
  EXPECT_EQ(saved->height, 480);
}

TEST_F(TableMessages, NoMessageChangesTheTable) {
  game.passLineBet = 10;
  game.rackAmount = 5;
  game.cash = 990;
  game.point = 6;
  for (int kind = BetTooSmall; kind <= IncreaseBet; ++kind) ShowTableMessage(kind);
  EXPECT_EQ(platform().alerts.size(), 4u);
  EXPECT_EQ(Slots(), "passLineBet=10");
  EXPECT_EQ(game.cash, 990);
  EXPECT_EQ(game.rackAmount, 5);
  EXPECT_EQ(game.point, 6);
  EXPECT_EQ(game.betRefused, 0);
}

}  // namespace
