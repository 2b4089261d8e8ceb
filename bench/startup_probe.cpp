// Start-up probe: the game's own start-up on the Qt platform, timed from the exec to the first painted table.
//
// Prints one line: first_paint_ms (the table's first paint returned and flushed), peak_kb (VmHWM at
// that moment), paints (of the table widget so far), any_paint_ms (its first paint of any content),
// then the time at which each start-up step had finished. A separate program, so that the game itself
// carries no benchmark switch; it links exactly what zandek links.
#include <QApplication>
#include <QScreen>
#include <chrono>
#include <cmath>

#include "bench/first_paint.h"
#include "display/display.h"
#include "model/game_state.h"
#include "platform/qt/qt_platform.h"
#include "shell/shell.h"

namespace {

bool tableDrawn = false;
bool TableDrawn() {
  return tableDrawn;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = first_paint::Relaunch(argc, argv); status >= 0) return status;
  first_paint::Mark("main");

  // As app/main.cpp does.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zandek"));
  QApplication::setDesktopFileName(QStringLiteral("org.zandek.Zandek"));
  QApplication::setFont(GameFont());
  first_paint::Mark("qapp");

  Table table;  // the player's
  CurrentTableScope current(table);
  QtPlatform platform;
  SetCurrentPlatform(&platform);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  platform.SeedRandom(uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  // The table at the screen's scale, as the game opens it (QT_SCALE_FACTOR=2: 200 %).
  const double ratio =
      QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
  int zoom = 100;
  for (int z : QtPlatform::kZooms)
    if (std::abs(z - ratio * 100) < std::abs(zoom - ratio * 100)) zoom = z;
  platform.SetZoom(zoom);
  first_paint::Clock clock(platform.Table(), TableDrawn);
  first_paint::Mark("platform");

  // StartUp's own steps up to its main loop, each marked as it ends; as StartUp does, a first start's
  // settings file is left to the main loop's first wake-up.
  const bool settingsToWrite = OpenTable(
      nullptr, [](const char* step) { first_paint::Mark(step); }, true);
  tableDrawn = true;

  // The game's own loop delivers the paint; the clock ends the process once it has been flushed.
  MainLoop(settingsToWrite ? +[] { WriteSettings(); } : nullptr);
  return 1;
}
