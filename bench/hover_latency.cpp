// How long after its half-second rest the hover help's tip appears, on the Qt platform (offscreen).
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/hover_help.h"
#include "display/display.h"
#include "model/game_state.h"
#include "model/version.h"
#include "odds/odds.h"
#include "platform/qt/qt_platform.h"
#include "shell/shell.h"

namespace {

// The event is delivered synchronously, so the table has handled it when this returns; `at` is in
// the table's own coordinates, and no button is held, so a move counts as plain hovering.
void Send(QWidget* table, QEvent::Type type, QPoint at) {
  QMouseEvent e(type, QPointF(at), QPointF(table->mapToGlobal(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(table, &e);
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin as it is constructed; a value
  // already set by the caller is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir config;  // the player's settings are never touched
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  Table player;  // the table
  CurrentTableScope current(player);
  QtPlatform platform;
  SetCurrentPlatform(&platform);
  InitGameState();
  LoadBitmaps();
  platform.OpenMainWindow(0, 0, 640, 480, "ZANDEK! version " ZANDEK_VERSION);
  BuildMenuBar();
  PrepareTablePicture();
  RepaintTable();
  game.point = 6;
  game.passLineBet = 10;
  game.placeBet6 = 12;
  HoverHelp hover(platform, [](int x, int y) { return odds::HoverText(x, y); });
  QWidget* table = platform.Table();

  // A point inside each bet area a click can reach now.
  const QPoint spots[] = {{200, 360}, {300, 300}, {300, 255}, {300, 200}, {120, 150}, {180, 150}, {237, 150},
                          {295, 150}, {350, 150}, {410, 150}, {540, 110}, {580, 320}, {490, 320}, {580, 275},
                          {490, 275}, {538, 363}, {538, 148}, {580, 233}, {490, 188}, {490, 233}, {580, 188},
                          {80, 290},  {115, 325}, {428, 250}, {200, 400}};
  // The second pass asks for the same areas in the same process, so work kept from the first shows
  // up as a difference between the two lines.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<double> late;
    for (const QPoint& at : spots) {
      // The wait below ends once the tip is visible, so one still up from the previous spot would
      // end it at once.
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(table, &leave);
      QElapsedTimer clock;
      Send(table, QEvent::MouseMove, at);
      clock.start();
      while (!hover.Tip()->isVisible() && clock.elapsed() < 3000) app.processEvents(QEventLoop::WaitForMoreEvents, 5);
      // With a rest of 500 ms, a tip seen after 503.2 ms counts as +3.2; one that never shows is
      // counted at about +2500, not dropped.
      late.push_back(double(clock.nsecsElapsed()) / 1e6 - HoverHelp::kRestMs);
    }
    // Sorted, the 25 figures have their median at index 12 and the worst last.
    std::sort(late.begin(), late.end());
    std::printf("hover tip after its %d ms rest, %s, %zu areas: median %+.1f ms, worst %+.1f ms\n", HoverHelp::kRestMs,
                pass == 0 ? "first time" : "asked again", late.size(), late[late.size() / 2], late.back());
  }
  FreeBitmaps();
  platform.CloseMainWindow();
  // Cleared while `platform` still exists, since the local is destroyed on return.
  SetCurrentPlatform(nullptr);
  return 0;
}
