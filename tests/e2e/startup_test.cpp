// The real StartUp on the real window: the first table pixel for pixel, and crisp at a scale factor of two.
#include <QMainWindow>

#include "tests/e2e/e2e_support.h"

// Each case runs the whole StartUp in a child process, which ends with the game's own exit status.
class E2EStartUpDeathTest : public E2ETest {
 protected:
  bool Exposed() const {
    QMainWindow* window = platform->MainWindow();
    return window->isVisible() && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
  }
  ChildProcessSettings child_;
};

TEST_F(E2EStartUpDeathTest, TheFirstTableShowsTheDiceOneAndSixTheOffPuckAndTheStartingAmounts) {
  QtPlatform* p = platform.get();
  When(
      "the main window is shown", [this] { return Exposed(); },
      [p] {
        EXPECT_EQ(ShownWindow("ZANDEK! version 1.02"), p->MainWindow()) << "the window's title";
        EXPECT_EQ(p->MainWindow()->pos(), QPoint(0, 0)) << "at the screen's top-left corner";
        EXPECT_EQ(p->Table()->size(), QSize(640, 480));
        EXPECT_EQ(ReadSettingsFile(), kDefaultSettings) << "a first start writes the five defaults";
      });
  // The table picture, the dice one and six at (101,180) and (157,180), the OFF puck masked at
  // (75,10), and 0, 1000 and 0 in the bottom strip.
  ExpectScreen("start-up", Reference::StartUp());
  // A close request ends the main loop; ShutDown ends the process with status 0.
  CloseMainWindow();
  EXPECT_EXIT(PlayStartUpInChild(), ::testing::ExitedWithCode(0), "");
}

TEST_F(E2EStartUpDeathTest, AtScaleFactorTwoEveryTablePixelIsATwoByTwoBlockOfItsColour) {
  // Read by the child's QApplication, which does not exist yet.
  ScopedEnv scale("QT_SCALE_FACTOR", "2");
  QtPlatform* p = platform.get();
  When(
      "the main window is shown", [this] { return Exposed(); },
      [p] {
        const QImage shown = GrabMainWindow(*p);
        EXPECT_EQ(shown.devicePixelRatio(), 2.0);
        EXPECT_EQ(shown.size(), p->MainWindow()->size() * 2) << "the grabbed window is exactly twice the size";
        EXPECT_EQ(p->Table()->size(), QSize(640, 480)) << "in logical pixels";
      });
  // Compared block by block: a blurred edge or a pixel off by one differs from the reference.
  ExpectScreen("start-up-at-scale-2", Reference::StartUp());
  CloseMainWindow();
  EXPECT_EXIT(PlayStartUpInChild(), ::testing::ExitedWithCode(0), "");
}
