// The message box of the Qt platform: icon, lines, labelled buttons, the answer, and the dropped input.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "tests/platform_qt/qt_test_support.h"

namespace {

// Drives the platform's Alert with real Qt widgets and checks what the user would see and what
// comes back. Alert does not return until the box is answered, so each test first arms a timer
// with AnswerNextBox. The timer fires while the box is up, copies its looks into a Seen and then
// presses a button or Enter. After Alert returns, the test compares the Seen and the answer. The
// counter here is raised by Count and shows whether a handler ran.
int handlerCalls = 0;
void Count() {
  ++handlerCalls;
}

// What the box showed, seen from inside while it was up.
struct Seen {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList labels;  // from left to right
  // Stays empty when the box has no default button.
  QString defaultLabel;
  QPoint centre;
  // The outer frame with the window's borders, used to check that the whole box is on the screen.
  QRect frame;
};

// Each time a message box comes up: its size, and the size of the window it is shown in.
class BoxShown : public QObject {
 public:
  BoxShown() { qApp->installEventFilter(this); }
  ~BoxShown() override { qApp->removeEventFilter(this); }
  std::vector<std::pair<QSize, QSize>> sizes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() == QEvent::Show && box != nullptr && box->windowHandle() != nullptr)
      sizes.emplace_back(box->size(), box->windowHandle()->size());
    return false;
  }
};

// Answers the next box by pressing one of its buttons (1-based, in the given order), or with Enter.
void AnswerNextBox(Seen& seen, int press, const std::vector<std::string>& order) {
  // Has to be called before Alert, whose waiting would otherwise never be ended. The Seen is held
  // by reference and must outlive the box; the order is copied.
  QTimer::singleShot(50, [&seen, press, order] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.icon = box->icon();
    seen.centre = box->geometry().center();
    seen.frame = box->frameGeometry();
    QList<QAbstractButton*> buttons = box->buttons();
    // The list from buttons() need not follow the layout, so the buttons are sorted by their place
    // on the screen.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
      return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (QAbstractButton* b : buttons) seen.labels << b->text();
    if (box->defaultButton() != nullptr) seen.defaultLabel = box->defaultButton()->text();
    if (press == 0) {
      // The key goes to the window, not to a button, so the box itself has to find its default
      // button.
      QTest::keyClick(box->windowHandle(), Qt::Key_Return);
      return;
    }
    // The button is found by its label, not its place: press 3 with Yes, No, Later clicks "Later",
    // and Alert must then answer 3.
    for (QAbstractButton* b : buttons)
      if (b->text().toStdString() == order[size_t(press - 1)]) b->click();
  });
}

}  // namespace

class AlertTest : public QtPlatformTest {};

TEST_F(AlertTest, ReturnsTheNumberOfThePressedButton) {
  struct Case {
    const char* rule;
    AlertIcon icon;
    std::string text, labels;
    int defaultButton;
    int press;  // 0: Enter
    std::vector<std::string> order;
    QMessageBox::Icon shownIcon;
    QString shownText;
    int answer;
  };
  const Case cases[] = {
      {"a table message: stop icon, one OK, lines broken at |",
       AlertStop,
       "The minimum bet on | this table is $25.",
       "  OK  ",
       1,
       1,
       {"  OK  "},
       QMessageBox::Critical,
       "The minimum bet on \n this table is $25.",
       1},
      {"three buttons in order, the third pressed",
       AlertQuestion,
       "Play again?",
       "Yes|No|Later",
       2,
       3,
       {"Yes", "No", "Later"},
       QMessageBox::Question,
       "Play again?",
       3},
      {"Enter presses the default button",
       AlertExclamation,
       "a|b",
       "One|Two",
       2,
       0,
       {"One", "Two"},
       QMessageBox::Warning,
       "a\nb",
       2},
      {"at most eight buttons",
       AlertInformation,
       "many",
       "1|2|3|4|5|6|7|8|9",
       1,
       8,
       {"1", "2", "3", "4", "5", "6", "7", "8"},
       QMessageBox::Information,
       "many",
       8},
  };
  for (const Case& c : cases) {
    Seen seen;
    AnswerNextBox(seen, c.press, c.order);
    BoxShown shown;
    const int answer = platform->Alert(c.icon, c.text, c.defaultButton, c.labels, "BET TOO SMALL");
    EXPECT_EQ(answer, c.answer) << c.rule;
    EXPECT_EQ(seen.icon, c.shownIcon) << c.rule;
    EXPECT_EQ(seen.text, c.shownText) << c.rule;
    EXPECT_EQ(seen.title, "BET TOO SMALL") << c.rule;
    QStringList order;
    for (const std::string& label : c.order) order << QString::fromStdString(label);
    EXPECT_EQ(seen.labels, order) << c.rule;
    EXPECT_EQ(seen.defaultLabel.toStdString(), c.order[size_t(c.defaultButton - 1)]) << c.rule;
    // Centred on the main window, unless that would put it past the screen's edge (eight buttons are wider
    // than the table standing at the screen's corner): then against the edge.
    const QRect screen = platform->MainWindow()->screen()->availableGeometry();
    QPoint middle = platform->MainWindow()->frameGeometry().center();
    middle.rx() = std::max(middle.x(), screen.left() + seen.frame.width() / 2);
    EXPECT_LE((seen.centre - middle).manhattanLength(), 4) << c.rule << ": centred on the main window";
    EXPECT_TRUE(screen.contains(seen.frame)) << c.rule;
    // Its window made at its own size: one of another size would be moved over the table at that size
    // and the box laid out at it for a moment on the screen.
    ASSERT_EQ(shown.sizes.size(), 1u) << c.rule;
    EXPECT_EQ(shown.sizes[0].second, shown.sizes[0].first)
        << c.rule << ": a window of " << shown.sizes[0].second.width() << " x " << shown.sizes[0].second.height();
  }
}

TEST_F(AlertTest, InputBeforeTheBoxIsDroppedUnseen) {
  handlerCalls = 0;
  // Both handlers are the same counter, so a call to either one shows up.
  platform->SetHandlers(Count, Count);
  platform->BuildMenu({"&Game", "&New", ""});
  Drain();
  // Building the menu and draining may already have called a handler; counting starts again from
  // here.
  handlerCalls = 0;
  // The menu choice and the click both come before the box. Neither may reach a handler or wait in
  // the queue once it is closed.
  platform->MenuAction(1)->trigger();
  QTest::mouseClick(WindowOf(platform->Table()), Qt::LeftButton, {}, CentreInWindow(platform->Table()));
  Seen seen;
  AnswerNextBox(seen, 1, {"  OK  "});
  EXPECT_EQ(platform->Alert(AlertStop, "You've run out of money. | Go use the teller machine!", 1, "  OK  ", ""), 1);
  EXPECT_EQ(handlerCalls, 0);
  // The window system returns the focus some time after the box closes, so this waits up to a
  // second.
  EXPECT_TRUE(QTest::qWaitFor([this] { return platform->MainWindowHasFocus(); }, 1000));
  EXPECT_FALSE(
      PollUntil([](const EventRecord& e) { return e.eventKind == EventMenu || e.eventKind == EventMouse; }, 3));
}
