// The accessible table in the process: every bet area an object whose name and value follow the game, labels, actions.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "display/table_reading.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "platform/qt/table_access_wiring.h"
#include "tests/e2e/e2e_support.h"

namespace {

class E2EAccessible : public E2ETest {
 protected:
  void TearDown() override {
    CurrentTable().StopListening(access_);
    delete access_;
    E2ETest::TearDown();
  }
  void Install() { access_ = table_access_wiring::InstallTableAccess(*platform); }
  static QAccessibleInterface* Named(QtPlatform& p, const QString& name) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(p.Table());
    for (int i = 0; table != nullptr && i < table->childCount(); ++i)
      if (table->child(i)->text(QAccessible::Name) == name) return table->child(i);
    return nullptr;
  }
  static QString ValueOf(QtPlatform& p, const QString& name) {
    QAccessibleInterface* item = Named(p, name);
    return item == nullptr ? QStringLiteral("(none)") : item->text(QAccessible::Value);
  }
  static bool Shows(QtPlatform& p, const QString& label) { return Named(p, label) != nullptr; }
  void Key(Qt::Key key) {
    QtPlatform* p = platform.get();
    Give("press a key on the table", [p, key] { QTest::keyClick(p->MainWindow()->windowHandle(), key); });
  }
  TableAccessibility* access_ = nullptr;
};

TEST_F(E2EAccessible, EveryBetAreaIsAnObjectWithTheTablesNameAndItsStake) {
  OpenGame();
  Install();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(platform->Table());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), "Craps table");
  const std::vector<AreaReading> areas = ReadBetAreas();
  ASSERT_EQ(table->childCount(), int(areas.size()) + 5 + 6);
  for (int i = 0; i < int(areas.size()); ++i) {
    QAccessibleInterface* item = table->child(i);
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(areas[size_t(i)].name);
    EXPECT_EQ(item->text(QAccessible::Name).toStdString(), areas[size_t(i)].name);
    EXPECT_EQ(item->text(QAccessible::Value), "empty");
    EXPECT_EQ(item->role(), QAccessible::Cell);
    EXPECT_EQ(item->parent(), table);
    EXPECT_EQ(table->indexOfChild(item), i);
    ASSERT_NE(item->actionInterface(), nullptr);
    EXPECT_EQ(item->actionInterface()->actionNames(), QStringList{"Bet"});
    EXPECT_EQ(item->state().disabled, !areas[size_t(i)].offered);
  }
  // The hover tip's text describes an area a click reaches; the rack's buttons and the labels follow.
  EXPECT_TRUE(Named(*platform, "Field")->text(QAccessible::Description).startsWith("Field\nPays"))
      << Named(*platform, "Field")->text(QAccessible::Description).toStdString();
  for (const char* name : {"RESET", "$1 chip", "$5 chip", "$25 chip", "$100 chip"}) {
    ASSERT_NE(Named(*platform, name), nullptr) << name;
    EXPECT_EQ(Named(*platform, name)->role(), QAccessible::Button);
  }
  for (const char* label : {"Amount in hand: $0", "Cash: $1000", "Total bet: $0", "Dice: 1 and 6, seven", "Off"})
    EXPECT_TRUE(Shows(*platform, label)) << label;

  // Keys put $25 on the Field; the objects follow, and the Pass Line's action bets as a click does.
  QtPlatform* p = platform.get();
  Key(Qt::Key_2);
  Key(Qt::Key_Up);
  Key(Qt::Key_Return);
  WaitUntil("the field's value", [p] { return ValueOf(*p, "Field") == "$25"; });
  When(
      "the labels follow", [p] { return Shows(*p, "Cash: $975"); },
      [p] {
        EXPECT_TRUE(Shows(*p, "Amount in hand: $25"));
        EXPECT_TRUE(Shows(*p, "Total bet: $25"));
        // The focus is told as the focused area.
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(p->Table())->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(QAccessible::Name), "Field");
        EXPECT_TRUE(focused->state().focused);
      });
  Give("the Pass Line's action", [p] { Named(*p, "Pass Line")->actionInterface()->doAction("Bet"); });
  WaitUntil("the pass line's value", [p] { return ValueOf(*p, "Pass Line") == "$25"; });
  Give("roll an eight (the field loses)", [p] {
    p->SeedRandom(SeedForRoll(2, 4));
    QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Space);
  });
  When(
      "the dice and the point told", [p] { return Shows(*p, "Dice: 3 and 5, eight"); },
      [p] {
        EXPECT_TRUE(Shows(*p, "Point: eight"));
        EXPECT_FALSE(Named(*p, "Pass Line Odds")->state().disabled) << "odds are offered behind the point";
      });
  CloseMainWindow();
  Play();
  EXPECT_EQ(game.point, 8);
  EXPECT_EQ(game.passLineBet, 25);
}

// A winner dialog comes in the middle of the roll, before it has settled: the dice that brought it are
// told by then, and the table's labels read them while the question is up.
TEST_F(E2EAccessible, TheDiceAreToldBeforeTheWinnerDialogAsks) {
  OpenGame();
  Install();
  QtPlatform* p = platform.get();
  ClickTable(kChip25);
  ClickTable(kPassLine);
  WaitUntil("$25 on the Pass Line", [] { return game.passLineBet == 25; });
  Give("roll a four and a three", [p] {
    p->SeedRandom(SeedForRoll(3, 2));
    QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Space);
  });
  When(
      "the winner dialog asks", [] { return ShownWindow("A Winner on Pass Line") != nullptr; },
      [p] {
        EXPECT_TRUE(Shows(*p, "Dice: 4 and 3, seven"));
        QAccessibleInterface* dice = Named(*p, "Dice: 4 and 3, seven");
        ASSERT_NE(dice, nullptr);
        EXPECT_EQ(dice->text(QAccessible::Description), "Roll 1");
      });
  PressKey("A Winner on Pass Line", Qt::Key_Return);
  WaitUntilClosed("A Winner on Pass Line");
  WaitUntil("the win paid", [] { return game.cash == 1000; });
  CloseMainWindow();
  Play();
}

}  // namespace
