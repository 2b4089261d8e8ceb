// Numbered dialogs on the Qt platform: placement, modality, controls, radio groups, Enter and buttons.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "tests/platform_qt/qt_test_support.h"

namespace {

// Drives dialogs through the platform object and checks the resulting widgets as well as the event
// records that polling returns. The fixture's helpers build a dialog, show it, wait until it is
// exposed and drain the records this caused, so input starts from a quiet queue. Clicks and keys
// go in through Qt and come back through PollUntil, which leaves the matching record in the global
// Event. A test must therefore poll before it reads Event, and must copy the record if it polls
// again before using it.
int menuCalls = 0;
// A copy taken inside the handler, because later polls overwrite Event. SetUp does not reset it,
// so it has meaning only once menuCalls has risen.
EventRecord lastMenuEvent;
void CountMenu() {
  ++menuCalls;
  lastMenuEvent = Event;
}
void Ignore() {}

}  // namespace

class DialogsTest : public QtPlatformTest {
 protected:
  // The base class comes first because the handlers are set on its platform object. The counter is
  // a file-level variable that outlives a single test, so it goes back to zero here.
  void SetUp() override {
    QtPlatformTest::SetUp();
    menuCalls = 0;
    platform->SetHandlers(CountMenu, Ignore);
  }

  // The bet dialog: an edit field, three chip buttons, the default OK and a check box.
  void OpenBetDialog() {
    // The height of 110 includes 20 pixels of caption, which leaves a client area of 90. The check
    // box ends at 60 + 25 = 85 and so still fits.
    platform->OpenDialog(12, 235, 75, 170, 110, "Bet on Pass Line");
    platform->AddControl(12, 100, ControlStatic, "Bet Amount", 10, 10, 80, 20);
    platform->AddControl(12, 101, ControlEdit, "", 90, 5, 64, 24);
    platform->AddControl(12, 102, ControlPushButton, "$1", 5, 30, 35, 30);
    platform->AddControl(12, 103, ControlPushButton, "$5", 40, 30, 35, 30);
    platform->AddControl(12, 104, ControlPushButton, "$25", 75, 30, 40, 30);
    platform->AddControl(12, 105, ControlDefaultPushButton, "OK", 115, 30, 40, 30);
    platform->AddControl(12, 107, ControlCheckBox, "Take Back Bet", 25, 60, 130, 25);
    platform->FocusControl(12, 101);
    // The main window stays disabled until a test enables it again, which has to happen before it
    // can take the focus back.
    platform->EnableMainWindow(false);
    platform->ShowDialog(12);
    // ASSERT_TRUE returns from the enclosing function on failure, so this helper has to be void.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform->DialogWindow(12)));
    Drain();
  }

  // The configuration dialog's first two groups and its check box.
  void OpenGroupsDialog() {
    platform->OpenDialog(9, 70, 75, 247, 280, "Configuration");
    platform->AddControl(9, 100, ControlGroupBox, "Starting Cash Amount", 5, 10, 230, 50);
    // A group start opens a new exclusive group and the radio buttons after it join that group.
    // This gives two groups here, 101 to 103 and 105 to 107.
    platform->AddControl(9, 101, ControlRadioGroupStart, "$100", 10, 30, 64, 24);
    platform->AddControl(9, 102, ControlRadioButton, "$500", 80, 30, 64, 24);
    platform->AddControl(9, 103, ControlRadioButton, "$1000", 150, 30, 64, 24);
    platform->AddControl(9, 104, ControlGroupBox, "Odds", 5, 65, 230, 50);
    platform->AddControl(9, 105, ControlRadioGroupStart, "Single", 15, 85, 64, 24);
    platform->AddControl(9, 106, ControlRadioButton, "Double", 85, 85, 70, 25);
    platform->AddControl(9, 107, ControlRadioButton, "Triple", 160, 85, 64, 24);
    platform->AddControl(9, 115, ControlCheckBox, "Enable Sound", 40, 185, 130, 20);
    platform->AddControl(9, 117, ControlDefaultPushButton, "Use", 5, 215, 75, 32);
    platform->ShowDialog(9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform->DialogWindow(9)));
    Drain();
  }

  // Returns the marks in the order of the identifiers given, so one comparison covers a whole
  // group.
  std::vector<bool> Marks(int dialog, std::initializer_list<int> ids) {
    std::vector<bool> marks;
    for (int id : ids) marks.push_back(platform->IsChecked(dialog, id));
    return marks;
  }

  // Matches the dialog as well as the control, since numbers such as 101 occur in both dialogs. On
  // success the matching record is still in Event for the caller to examine.
  bool ControlEventArrives(int dialog, int control) {
    return PollUntil(
        [&](const EventRecord& e) {
          return e.eventKind == EventControl && e.eventDialog == dialog && e.eventControl == control;
        },
        5);
  }
};

TEST_F(DialogsTest, DialogIsPlacedByTheMainWindowAndModal) {
  // With the window away from the origin, a position relative to it differs from one relative to
  // the screen.
  platform->MainWindow()->move(30, 40);
  QCoreApplication::processEvents();
  OpenBetDialog();
  QWidget* dialog = platform->DialogWindow(12);
  EXPECT_EQ(dialog->windowTitle(), "Bet on Pass Line");
  // Wider than 170 for a field of ten digits, about the same centre.
  EXPECT_EQ(dialog->height(), 90) << "the old 20-pixel caption is not client area";
  EXPECT_GE(dialog->width(), 170);
  // Extra width is shared between both sides. At a width of 190 the offset is 235 - 20 / 2 = 225,
  // so with the main window at (30, 40) the dialog stands at (255, 115).
  EXPECT_EQ(dialog->pos(), platform->MainWindow()->pos() + QPoint(235 - (dialog->width() - 170) / 2, 75));
  EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_EQ(platform->Control(12, 105)->geometry(), QRect(115, 30, 40, 30));
  EXPECT_FALSE(platform->MainWindowHasFocus());

  // The table takes no click while the dialog is up, even once the main window is enabled.
  platform->EnableMainWindow(true);
  // The click goes to the window in window coordinates, so Qt routes it and applies modality, the
  // one barrier left now that the window is enabled.
  QTest::mouseClick(WindowOf(platform->Table()), Qt::LeftButton, {}, CentreInWindow(platform->Table()));
  EXPECT_FALSE(PollUntil([](const EventRecord& e) { return e.eventKind == EventMouse; }, 3));

  // A close request and Escape each send the dialog its cancel command; only the game closes it.
  const auto cancel = [](const EventRecord& e) {
    return e.eventKind == EventMenu && e.eventItem == DialogCancelCommand && e.eventDialog == 12;
  };
  // False means that the close was refused. The request shows up only as a record, which the next
  // poll finds.
  EXPECT_FALSE(dialog->windowHandle()->close());
  EXPECT_TRUE(PollUntil(cancel, 3));
  QTest::keyClick(WindowOf(dialog), Qt::Key_Escape);
  EXPECT_TRUE(PollUntil(cancel, 3));
  EXPECT_TRUE(dialog->isVisible());
  // Nothing may be left over, so each of the two requests gave one cancel command and no more.
  EXPECT_FALSE(PollUntil([](const EventRecord& e) { return e.eventKind != EventNone; }, 3));
}

TEST_F(DialogsTest, ControlsAreTheirKindsOfWidget) {
  OpenBetDialog();
  // qobject_cast gives null for a widget of another class, so the cast itself is the check of the
  // kind.
  auto* label = qobject_cast<QLabel*>(platform->Control(12, 100));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->wordWrap());
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_NE(qobject_cast<QLineEdit*>(platform->Control(12, 101)), nullptr);
  auto* chip = qobject_cast<QPushButton*>(platform->Control(12, 102));
  auto* ok = qobject_cast<QPushButton*>(platform->Control(12, 105));
  ASSERT_NE(chip, nullptr);
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(chip->isDefault());
  EXPECT_TRUE(ok->isDefault());
  // An autoDefault button in a Qt dialog takes over as default when it gets the focus. With this
  // off, Enter still means OK while a chip button is focused.
  EXPECT_FALSE(ok->autoDefault());
  EXPECT_FALSE(chip->autoDefault());
  EXPECT_NE(qobject_cast<QCheckBox*>(platform->Control(12, 107)), nullptr);
  EXPECT_EQ(platform->Control(12, 106), nullptr) << "no such control";

  platform->SetControlText(12, 101, "51");
  EXPECT_EQ(platform->ControlText(12, 101), "51");
  EXPECT_EQ(platform->ControlText(12, 100), "Bet Amount");
  platform->SetControlText(12, 100, "You Rolled 7, Bet $10 And Won $10!");
  EXPECT_EQ(label->text(), "You Rolled 7, Bet $10 And Won $10!");
  EXPECT_EQ(label->size(), QSize(80, 20)) << "a long text is clipped, the label does not grow";

  // Typing into the field is what the game reads back.
  platform->SetControlText(12, 101, "");
  // The field held "51" before it was emptied. Without that step the typed digits would join the
  // old ones.
  QTest::keyClicks(platform->Control(12, 101), "25");
  EXPECT_EQ(platform->ControlText(12, 101), "25");
}

TEST_F(DialogsTest, EnterGivesTheDefaultCommandAndClicksNothing) {
  OpenBetDialog();
  // The three cases are the edit field, the default button and an ordinary button, where Enter
  // might otherwise click the focused one.
  for (int focus : {101, 105, 102}) {
    platform->FocusControl(12, focus);
    EXPECT_EQ(platform->FocusedControl(12), focus);
    QTest::keyClick(WindowOf(platform->DialogWindow(12)), Qt::Key_Return);
    // Collects records until none come, because a second record, such as a button click, would be
    // the failure looked for.
    std::vector<EventRecord> records;
    while (PollUntil([](const EventRecord& e) { return e.eventKind != EventNone; }, 3)) records.push_back(Event);
    ASSERT_EQ(records.size(), 1u) << "focus on " << focus << ": one command and no button click";
    EXPECT_EQ(records[0].eventKind, EventMenu);
    // Item 1 is also the number of a menu command, so only a nonzero eventDialog tells the two
    // apart.
    EXPECT_EQ(records[0].eventItem, 1);
    EXPECT_EQ(records[0].eventDialog, 12);
    EXPECT_EQ(platform->FocusedControl(12), focus) << "Enter moves no focus";
  }
  EXPECT_EQ(menuCalls, 3);
  EXPECT_EQ(lastMenuEvent.eventDialog, 12) << "the menu handler can tell it from the \"New\" command";
}

TEST_F(DialogsTest, AButtonClickGivesItsControlEventAndTheFocus) {
  OpenBetDialog();
  EXPECT_EQ(platform->FocusedControl(12), 101);
  QWidget* five = platform->Control(12, 103);
  Click(five, five->rect().center());
  ASSERT_TRUE(ControlEventArrives(12, 103));
  EXPECT_EQ(Event.eventItem, 103);
  EXPECT_EQ(platform->FocusedControl(12), 103);
  EXPECT_EQ(menuCalls, 0);

  QWidget* ok = platform->Control(12, 105);
  Click(ok, ok->rect().center());
  // Clicked with the mouse, even the default button sends a control event and not the menu command
  // that Enter gives.
  ASSERT_TRUE(ControlEventArrives(12, 105));
  EXPECT_EQ(platform->FocusedControl(12), 105);
  EXPECT_EQ(platform->MouseButtons(), 0);
}

TEST_F(DialogsTest, RadioGroupsAreExclusiveEachOnItsOwn) {
  OpenGroupsDialog();
  platform->SetCheck(9, 103, true);
  platform->SetCheck(9, 106, true);
  platform->SetCheck(9, 115, true);
  EXPECT_EQ(Marks(9, {101, 102, 103, 105, 106, 107, 115}),
            (std::vector<bool>{false, false, true, false, true, false, true}));

  QWidget* fiveHundred = platform->Control(9, 102);
  // Eight pixels from the left edge at half height lies on the round mark, not on the text.
  Click(fiveHundred, QPoint(8, fiveHundred->height() / 2));
  EXPECT_EQ(Marks(9, {101, 102, 103}), (std::vector<bool>{false, true, false})) << "a click moves the mark";
  EXPECT_EQ(Marks(9, {105, 106, 107}), (std::vector<bool>{false, true, false})) << "the other group keeps its own";
  EXPECT_TRUE(platform->IsChecked(9, 115));

  // The check box is left out of the condition because it may send events, so only a radio button
  // can fail this.
  EXPECT_FALSE(PollUntil([](const EventRecord& e) { return e.eventKind == EventControl && e.eventControl != 115; }, 3))
      << "radio marks change without events";
  QWidget* sound = platform->Control(9, 115);
  Click(sound, QPoint(8, sound->height() / 2));
  EXPECT_FALSE(platform->IsChecked(9, 115));
  EXPECT_TRUE(PollUntil(
      [](const EventRecord& e) { return e.eventKind == EventControl && e.eventDialog == 9 && e.eventControl == 115; },
      3))
      << "a check box tells the change of its mark";

  platform->SetCheck(9, 107, true);
  EXPECT_EQ(Marks(9, {105, 106, 107}), (std::vector<bool>{false, false, true}));
  // An exclusive Qt button group does not let its checked button simply be unchecked, so clearing
  // a whole group is a case of its own for the platform.
  platform->SetCheck(9, 107, false);
  EXPECT_EQ(Marks(9, {105, 106, 107}), (std::vector<bool>{false, false, false})) << "the game may clear a group";

  // The group boxes are frames behind their buttons: the buttons stand in them (drawn over the frame, and
  // labelled by it for a screen reader) where they were put.
  EXPECT_EQ(platform->Control(9, 101)->parentWidget(), platform->Control(9, 100));
  EXPECT_EQ(platform->Control(9, 105)->parentWidget(), platform->Control(9, 104));
  // The box stands at (5, 10), so inside it the button is at (5, 20). Mapping to the dialog gives
  // back the (10, 30) it was added with.
  EXPECT_EQ(platform->Control(9, 101)->mapTo(platform->DialogWindow(9), QPoint(0, 0)), QPoint(10, 30));
  EXPECT_EQ(platform->Control(9, 100)->focusPolicy(), Qt::NoFocus);
}

TEST_F(DialogsTest, ClosingDeletesTheDialogAndItsPendingRecords) {
  OpenBetDialog();
  // QPointer turns null when its widget is destroyed, so it can be tested after the close, when a
  // plain pointer would dangle.
  QPointer<QWidget> window = platform->DialogWindow(12);
  QWidget* ok = platform->Control(12, 105);
  Click(ok, ok->rect().center());
  // Lets Qt deliver the click without polling, so its record stays queued for CloseDialog to drop.
  QCoreApplication::processEvents();
  ASSERT_GE(platform->PendingRecords(), 1u);
  platform->EnableMainWindow(true);
  platform->CloseDialog(12);
  EXPECT_TRUE(window.isNull()) << "deleted at once, not later";
  // The window system hands over the focus in its own time, hence a wait of up to a second.
  EXPECT_TRUE(QTest::qWaitFor([this] { return platform->MainWindowHasFocus(); }, 1000))
      << "the table has the keyboard focus again, so the right button rolls";
  EXPECT_EQ(platform->DialogWindow(12), nullptr);
  EXPECT_FALSE(PollUntil([](const EventRecord& e) { return e.eventKind == EventControl; }, 3));
  EXPECT_EQ(platform->ControlText(12, 101), "");  // asking about a closed dialog is harmless
  EXPECT_FALSE(platform->IsChecked(12, 107));
  // Zero stands for no focused control.
  EXPECT_EQ(platform->FocusedControl(12), 0);
}
