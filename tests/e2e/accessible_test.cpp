// The accessible table in the process: every bet area an object whose name and value follow the game, labels, actions.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include "app/table_access_wiring.h"
#include "display/table_reading.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/menu_items.h"
#include "platform/qt/menu_accessible.h"
#include "tests/e2e/e2e_support.h"

namespace {

// Reads the running game as a screen reader would, through Qt's accessibility interfaces, and
// compares names, values, roles and actions with the game. The table tests call OpenGame and then
// Install, which puts the accessible table in place; the dialog test needs only OpenGame. User
// input and checks are given as named steps, where WaitUntil holds back what follows until the
// game has caught up and When checks something while it is on show. CloseMainWindow and Play end
// each test, and checks on the final game state come after Play.
class E2EAccessible : public E2ETest {
 protected:
  void TearDown() override {
    // The table must drop its listener before the object is deleted, or it would keep a dangling
    // pointer. In a test that never calls Install, access_ is still null and the delete does
    // nothing.
    CurrentTable().StopListening(access_);
    delete access_;
    E2ETest::TearDown();
  }
  void Install() { access_ = table_access_wiring::InstallTableAccess(*platform); }
  // Searches the table's children by their exact name and gives null if there is none. It asks
  // afresh each time, because a label's name is its current text and changes as the game goes on.
  static QAccessibleInterface* Named(QtPlatform& p, const QString& name) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(p.Table());
    for (int i = 0; table != nullptr && i < table->childCount(); ++i)
      if (table->child(i)->text(QAccessible::Name) == name) return table->child(i);
    return nullptr;
  }
  static QString ValueOf(QtPlatform& p, const QString& name) {
    QAccessibleInterface* item = Named(p, name);
    // The marker text lets a waiting step compare a value before the object can be found, without
    // following a null pointer.
    return item == nullptr ? QStringLiteral("(none)") : item->text(QAccessible::Value);
  }
  // A label counts as shown only with its whole text, so "Cash: $975" is no longer found once the
  // amount changes.
  static bool Shows(QtPlatform& p, const QString& label) { return Named(p, label) != nullptr; }
  void Key(Qt::Key key) {
    QtPlatform* p = platform.get();
    // The key goes to the window rather than to a chosen widget, so it takes the same way through
    // the focus as a real key press.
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
  // The hover tip's text describes an area a click reaches, without the name it already has (a screen
  // reader would say it twice); the rack's buttons and the labels follow.
  EXPECT_TRUE(Named(*platform, "Field")->text(QAccessible::Description).startsWith("Pays"))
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
        // The dialog is a dialog to a screen reader: its title its name, its text and choices the
        // description read as it opens, each radio choice its place.
        QWidget* winner = ShownWindow("A Winner on Pass Line");
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(winner);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_EQ(dialog->text(QAccessible::Name), "A Winner on Pass Line");
        const QString words = dialog->text(QAccessible::Description);
        EXPECT_TRUE(words.startsWith("You Rolled 7, Bet $25 And Won $25! 3 choices: ")) << words.toStdString();
        QStringList places;
        for (QRadioButton* radio : winner->findChildren<QRadioButton*>()) places << radio->accessibleDescription();
        places.sort();
        EXPECT_EQ(places, (QStringList{"1 of 3", "2 of 3", "3 of 3"}));
      });
  PressKey("A Winner on Pass Line", Qt::Key_Return);
  WaitUntilClosed("A Winner on Pass Line");
  WaitUntil("the win paid", [] { return game.cash == 1000; });
  CloseMainWindow();
  Play();
}

// What a screen reader says of a dialog's controls in the order the keyboard walks them: the role, the
// name, and the label bound to it ("radio $100 [Starting Cash Amount]").
std::vector<std::string> Reading(QWidget* dialog) {
  std::vector<std::string> said;
  for (QWidget* w = dialog->nextInFocusChain(); w != dialog && w != nullptr; w = w->nextInFocusChain()) {
    // A radio group is one stop for Tab (its checked button), and the arrows walk its buttons.
    if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(dialog)) continue;
    if (w->focusProxy() != nullptr) continue;  // a part of another control (a spin box's text), read with it
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
    if (control == nullptr) continue;
    std::string role;
    switch (control->role()) {
      case QAccessible::EditableText:
        role = "edit";
        break;
      case QAccessible::Button:
        role = "button";
        break;
      case QAccessible::RadioButton:
        role = "radio";
        break;
      case QAccessible::CheckBox:
        role = "check box";
        break;
      case QAccessible::SpinBox:
        role = "spin box";
        break;
      default:
        role = "role " + std::to_string(int(control->role()));
    }
    std::string line = role + " " + control->text(QAccessible::Name).toStdString();
    for (const auto& [label, relation] : control->relations(QAccessible::Label))
      line += " [" + label->text(QAccessible::Name).toStdString() + "]";
    said.push_back(line);
  }
  return said;
}

using Said = std::vector<std::string>;

// Every control of the bet dialog, the configuration and the winner dialog has a name and the label it
// stands under, and Tab walks them as they are laid out; a message box is read with its text.
TEST_F(E2EAccessible, TheDialogsAreReadAsTheyAreLaidOut) {
  WriteSettingsFile("[Zandek!]\nCash=1000\nOdds=2\nMinimum=5\nWorking=0\nSound=0\n");
  OpenGame();
  QtPlatform* p = platform.get();
  ClickTable(kChip1);
  ClickTable(kField);
  When(
      "a refused bet's message", [] { return ShownMessageBox() != nullptr && ShownMessageBox()->isActiveWindow(); },
      [] {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ShownMessageBox());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::AlertMessage);
        EXPECT_EQ(box->text(QAccessible::Name), "BET TOO SMALL");
        EXPECT_EQ(box->text(QAccessible::Description), "The minimum bet on \n this table is $5.");
        ButtonIn(ShownMessageBox(), QStringLiteral("  OK  "))->click();
      });
  WaitUntil("the message gone", [] { return ShownMessageBox() == nullptr; });
  ClickTable(kReset);

  ChooseMenu("&One Roll Bets", "&Field");
  When(
      "the bet dialog", [] { return ActiveWindow("Bet on Field") != nullptr; },
      [] {
        EXPECT_EQ(Reading(ShownWindow("Bet on Field")), (Said{"edit Bet Amount [Bet Amount]", "button $1", "button $5",
                                                              "button $25", "button OK", "check box Take Back Bet"}));
      });
  PressKey("Bet on Field", Qt::Key_Escape);
  WaitUntilClosed("Bet on Field");

  ChooseMenu("&Game", "&Configure");
  When(
      "the configuration", [] { return ActiveWindow("Configuration") != nullptr; },
      [] {
        EXPECT_EQ(Reading(ShownWindow("Configuration")),
                  (Said{"radio $100 [Starting Cash Amount]", "radio $500 [Starting Cash Amount]",
                        "radio $1000 [Starting Cash Amount]", "radio Single [Odds]", "radio Double [Odds]",
                        "radio Triple [Odds]", "radio $1 [Minimum Bet]", "radio $2 [Minimum Bet]",
                        "radio $5 [Minimum Bet]", "radio $10 [Minimum Bet]", "check box Enable Sound",
                        "spin box Volume", "button Use", "button Save", "button Cancel"}));
        EXPECT_TRUE(ButtonIn(ShownWindow("Configuration"), "$1000")->hasFocus()) << "the keyboard starts on the choice";
      });
  PressButton("Configuration", "Cancel");
  WaitUntilClosed("Configuration");

  ClickTable(kChip25);
  ClickTable(kPassLine);
  WaitUntil("$25 on the Pass Line", [] { return game.passLineBet == 25; });
  Give("roll a seven", [p] {
    p->SeedRandom(SeedForRoll(3, 2));
    QTest::keyClick(p->MainWindow()->windowHandle(), Qt::Key_Space);
  });
  When(
      "the winner dialog", [] { return ActiveWindow("A Winner on Pass Line") != nullptr; },
      [] {
        EXPECT_EQ(Reading(ShownWindow("A Winner on Pass Line")),
                  (Said{"radio Parlay Bet (Let it Ride!)", "radio Same Bet (Take Winnings)",
                        "radio Take Winnings and Bet Back", "button OK"}));
      });
  PressKey("A Winner on Pass Line", Qt::Key_Return);
  WaitUntilClosed("A Winner on Pass Line");
  CloseMainWindow();
  Play();
}

TEST(MenuItemWords, TheNameStandsApartFromTheShortcutItsTextShows) {
  const struct {
    const char *text, *name, *shortcut;
  } cases[] = {
      {"R&oll   R Btn", "Roll", "Right button"},  // the shortcut after a run of spaces, a mouse button in words
      {"Zoom &In\tCtrl++", "Zoom In", "Ctrl++"},  // after a tab
      {"&Help", "Help", ""},
      {"Fish && Chips", "Fish & Chips", ""},  // a drawn "&"
      {"Bet &Odds...", "Bet Odds...", ""},    // one space is part of the name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const MenuItemWords words = WordsOfMenuText(QString::fromLatin1(c.text));
    EXPECT_EQ(words.name, QString::fromLatin1(c.name));
    EXPECT_EQ(words.shortcut, QString::fromLatin1(c.shortcut));
  }
}

TEST_F(E2EAccessible, MenuItemsAreToldByNameAndTheSwitchesCheckedOrNot) {
  OpenGame();
  QtPlatform* p = platform.get();
  // An item as a screen reader reaches it: a child of its menu.
  const auto item = [p](int id) -> QAccessibleInterface* {
    QAction* action = p->MenuAction(id);
    QMenu* menu = p->MenuAction(kMenuAction)->menu();
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menu);
    return action != nullptr && popup != nullptr ? popup->child(int(menu->actions().indexOf(action))) : nullptr;
  };
  When(
      "the table", [p] { return p->MenuAction(kMenuRoll) != nullptr; },
      [p, item] {
        QAccessibleInterface* roll = item(kMenuRoll);
        ASSERT_NE(roll, nullptr);
        EXPECT_EQ(roll->text(QAccessible::Name), "Roll");
        EXPECT_EQ(roll->role(), QAccessible::MenuItem);
        EXPECT_TRUE(roll->text(QAccessible::Accelerator).startsWith("Right button"))
            << roll->text(QAccessible::Accelerator).toStdString();
        // Its menu holds it where it stands, so a screen reader can walk from one to the other.
        QAccessibleInterface* menu = roll->parent();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        EXPECT_EQ(menu->indexOfChild(roll), 0);
        EXPECT_EQ(menu->child(0), roll);
        for (int id : {kMenuAllBetsOff, kMenuBetsWorkOnCome}) {
          QAccessibleInterface* on = item(id);
          ASSERT_NE(on, nullptr);
          SCOPED_TRACE(on->text(QAccessible::Name).toStdString());
          EXPECT_EQ(on->role(), QAccessible::CheckBox);
          EXPECT_TRUE(on->state().checkable);
          EXPECT_FALSE(on->state().checked);
          EXPECT_EQ(menu->child(menu->indexOfChild(on)), on);
        }
        EXPECT_EQ(item(kMenuAllBetsDown)->role(), QAccessible::MenuItem) << "a command, no switch";
        EXPECT_FALSE(p->MenuAction(kMenuBetsWorkOnCome)->isCheckable()) << "an unchecked switch draws no box";
      });
  ChooseMenu("&Action", "&Bets Work on Come");
  When(
      "the switch on", [] { return game.betsWorkOnComeOut == 1; },
      [item] {
        EXPECT_TRUE(item(kMenuBetsWorkOnCome)->state().checked);
        EXPECT_FALSE(item(kMenuAllBetsOff)->state().checked);
      });
  CloseMainWindow();
  Play();
}

}  // namespace
