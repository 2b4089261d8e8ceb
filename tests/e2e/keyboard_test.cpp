// The table played with the keyboard alone on the real window: chips, the focus walked, Enter as a click, Space.
#include <QPainter>
#include <QTest>

#include "app/table_access_wiring.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "platform/qt/qt_widgets.h"
#include "tests/e2e/e2e_support.h"

namespace {

class E2EKeyboard : public E2ETest {
 protected:
  // A key pressed on the table's window once the game waits for the player (it goes to the table).
  void Key(Qt::Key key) {
    QtPlatform* p = platform.get();
    Give("press " + QKeySequence(key).toString().toStdString() + " on the table",
         [p, key] { QTest::keyClick(p->MainWindow()->windowHandle(), key); });
  }
  // The reference with the focus mark of a place drawn over it, as the table widget draws it.
  static QImage WithMark(const Reference& reference, int place) {
    QImage image = reference.Image().copy();
    QPainter painter(&image);
    TableWidget::PaintFocusMark(painter, table_access_wiring::Keyboard().marks[size_t(place)]);
    return image;
  }
  // The screen shows the reference with the mark on that place, and the game's own picture is the
  // reference itself: the mark is on the screen only.
  void ExpectMarked(const std::string& label, const Reference& reference, int place) {
    QtPlatform* p = platform.get();
    const QImage marked = WithMark(reference, place);
    const QImage bare = reference.Image();
    When(
        "the screen shows " + label + " with the focus mark",
        [p, marked] { return CompareTable(GrabMainWindow(*p), TableOrigin(*p), marked).pixels == 0; },
        [p, bare, label] {
          EXPECT_EQ(CompareTable(p->Backing(), QPoint(0, 0), bare).pixels, 0) << label << ": the backing image";
          SaveShot(GrabMainWindow(*p), label);
        });
  }
};

TEST_F(E2EKeyboard, KeysBetAsClicksDoAndTheFocusMarkStaysOffTheTablePicture) {
  OpenGame();
  table_access_wiring::InstallTableKeyboard(*platform);
  QtPlatform* p = platform.get();
  WaitUntil("the table has the keyboard focus", [p] { return p->Table()->hasFocus(); });
  // The mark shows from the start, on the first place, while the table has the focus.
  ExpectMarked("the mark from the start", Reference::StartUp(), 0);
  // The chips: 2, 2 and 5 put $55 in the rack.
  Key(Qt::Key_2);
  Key(Qt::Key_2);
  Key(Qt::Key_5);
  WaitUntil("$55 in the rack", [] { return game.rackAmount == 55; });
  Reference rack = Reference::StartUp();
  rack.Status(55, 1000, 0);
  ExpectMarked("the rack at 55 from the keys", rack, 0);

  // Up from the Pass Line is the Field; Enter bets the rack there as a click does.
  const int field = SpotOfArea(kAreaField), passLine = SpotOfArea(kAreaPassLine);
  Key(Qt::Key_Up);
  WaitUntil("the focus on the Field", [p, field] { return p->TableFocus() == field && p->FocusMarkShown(); });
  ExpectMarked("keyboard-focus-field", rack, field);
  Key(Qt::Key_Return);
  WaitUntil("the field bet", [] { return game.fieldBet == 55; });
  Reference onField = Reference::StartUp();
  onField.Chips(55, kFieldStack.x(), kFieldStack.y());
  onField.Status(55, 945, 55);
  ExpectMarked("55 on the field", onField, field);

  // Home: the Pass Line; the Field's mark leaves no dot behind.
  Key(Qt::Key_Home);
  Key(Qt::Key_Enter);
  WaitUntil("the pass line bet", [] { return game.passLineBet == 55; });
  Reference both = Reference::StartUp();
  both.Chips(55, kFieldStack.x(), kFieldStack.y());
  both.Chips(55, kPassLineStack.x(), kPassLineStack.y());
  both.Status(55, 890, 110);
  ExpectMarked("keyboard-focus-pass-line", both, passLine);

  // Backspace empties the rack; Enter with an empty rack takes the field bet back.
  Key(Qt::Key_Backspace);
  WaitUntil("an empty rack", [] { return game.rackAmount == 0; });
  Key(Qt::Key_Up);
  Key(Qt::Key_Return);
  WaitUntil("the field bet taken back", [] { return game.fieldBet == 0; });
  Reference back = Reference::StartUp();
  back.Chips(55, kPassLineStack.x(), kPassLineStack.y());
  back.Status(0, 945, 55);
  ExpectMarked("the field bet taken back", back, field);
  // With the mark put away the screen is the mouse's to the pixel.
  Do("the mark put away", [p] { p->ShowFocusMark(false); });
  ExpectScreen("the field bet taken back without the mark", back);

  // Space still rolls: a seven on the come-out wins the pass line; Enter answers the winner dialog.
  Key(Qt::Key_End);
  WaitUntil("the focus on the Horn", [p] { return p->TableFocus() == HornSpot(); });
  Give("press Space on the table", [p] {
    p->SeedRandom(SeedForRoll(2, 3));
    QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Space);
  });
  PressKey("A Winner on Pass Line", Qt::Key_Return);
  WaitUntilClosed("A Winner on Pass Line");
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.diceTotal, 7);
  EXPECT_EQ(game.passLineBet, 55);  // the same bet stands, the winnings went to the cash
  EXPECT_EQ(game.cash, 945 + 55);
  EXPECT_EQ(game.fieldBet, 0);
}

}  // namespace
