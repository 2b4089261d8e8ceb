// No input for the main window is taken while the platform waits: a tone, a dialog, a message box, the wait for the
// mouse.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <functional>
#include <string>

#include "tests/platform_qt/qt_test_support.h"

namespace {

int menuCalls = 0;
void CountMenu() {
  ++menuCalls;
}
void Ignore() {}

}  // namespace

class ModalityTest : public QtPlatformTest {
 public:
  using QtPlatformTest::platform;
  using QtPlatformTest::PollSoon;

 protected:
  void SetUp() override {
    QtPlatformTest::SetUp();
    platform->SetHandlers(CountMenu, Ignore);
    platform->BuildMenu({"&Game", "&New", ""});
    Drain();
    menuCalls = 0;
  }

 public:
  // What a player does to the main window while something waits: an item chosen (as a menu that was
  // already open would send it, past Qt's own modality) and a click on the table.
  void MainWindowInput() {
    platform->MenuAction(1)->trigger();
    QWidget* table = platform->Table();
    QTest::mouseClick(WindowOf(table), Qt::LeftButton, {}, CentreInWindow(table));
  }

  void OpenDialog() {
    platform->OpenDialog(12, 235, 75, 170, 110, "Bet on Pass Line");
    platform->AddControl(12, 105, ControlDefaultPushButton, "OK", 115, 30, 40, 30);
    platform->EnableMainWindow(false);
    platform->ShowDialog(12);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform->DialogWindow(12)));
  }
  void CloseDialog() {
    platform->EnableMainWindow(true);
    platform->CloseDialog(12);
  }

  // The records that reach the game in the next polls, until the platform is quiet.
  std::string Taken() {
    std::string taken;
    for (int i = 0; i < 5; ++i) {
      const EventRecord e = PollSoon();
      if (e.eventKind == EventMenu) taken += "menu " + std::to_string(e.eventItem) + "; ";
      if (e.eventKind == EventMouse) taken += "mouse; ";
    }
    return taken;
  }
};

TEST_F(ModalityTest, InputDuringEveryWaitIsDroppedAndInputAfterItRuns) {
  struct Wait {
    const char* name;
    std::function<void(ModalityTest&)> run;  // the wait, with MainWindowInput() happening during it
  };
  const Wait waits[] = {
      {"a tone",
       [](ModalityTest& t) {
         QTimer::singleShot(20, [&t] { t.MainWindowInput(); });
         t.platform->Tone(19, 3);
       }},
      {"a dialog's own loop",
       [](ModalityTest& t) {
         t.OpenDialog();
         QTimer::singleShot(20, [&t] { t.MainWindowInput(); });
         QElapsedTimer clock;
         clock.start();
         while (clock.elapsed() < 150) t.PollSoon();
         EXPECT_EQ(menuCalls, 0) << "inside the dialog";
         t.CloseDialog();
       }},
      {"a message box",
       [](ModalityTest& t) {
         QTimer::singleShot(20, [&t] { t.MainWindowInput(); });
         QTimer::singleShot(120, [] {
           for (QWidget* w : QApplication::topLevelWidgets())
             if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
               box->buttons().first()->click();
         });
         t.platform->Alert(AlertStop, "You must bet more than the minimum!", 1, "  OK  ", "");
       }},
      {"the wait for the mouse after a dialog",
       [](ModalityTest& t) {
         t.OpenDialog();
         QWidget* ok = t.platform->Control(12, 105);
         QTest::mousePress(WindowOf(ok), Qt::LeftButton, {}, CentreInWindow(ok));
         QTimer::singleShot(20, [&t] { t.platform->MenuAction(1)->trigger(); });
         QTimer::singleShot(120, [ok] { QTest::mouseRelease(WindowOf(ok), Qt::LeftButton, {}, CentreInWindow(ok)); });
         t.platform->WaitForMouseRelease();
         EXPECT_EQ(t.platform->MouseButtons(), 0);
         t.CloseDialog();
       }},
  };
  for (const Wait& w : waits) {
    SCOPED_TRACE(w.name);
    menuCalls = 0;
    w.run(*this);
    EXPECT_EQ(menuCalls, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return platform->MainWindowTakesInput(); }, 1000));
    EXPECT_EQ(Taken(), "") << "nothing done during the wait runs after it";
    // Once the wait is over the main window is the player's again.
    MainWindowInput();
    EXPECT_EQ(Taken(), "menu 1; mouse; mouse; ");
    EXPECT_EQ(menuCalls, 1);
  }
}

TEST_F(ModalityTest, WhatWasQueuedForTheMainWindowGoesWhenADialogOpens) {
  MainWindowInput();
  QTest::qWait(20);
  ASSERT_GE(platform->PendingRecords(), 3u);
  OpenDialog();
  QTimer::singleShot(20, [this] { QTest::keyClick(WindowOf(platform->DialogWindow(12)), Qt::Key_Return); });
  // The dialog's loop sees its own Enter and nothing of the main window.
  bool enter = false;
  for (int i = 0; i < 10 && !enter; ++i) {
    const EventRecord e = PollSoon();
    EXPECT_FALSE(IsMainWindowInput(e));
    enter = e.eventKind == EventMenu && e.eventItem == 1 && e.eventDialog == 12;
  }
  EXPECT_TRUE(enter);
  EXPECT_EQ(menuCalls, 1) << "the dialog's Enter reaches the menu handler as its default command";
  CloseDialog();
  EXPECT_EQ(Taken(), "");
}
