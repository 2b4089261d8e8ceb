// The zandek executable: opens the window system, sets up the Qt platform and starts the game.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_platform.h"
#include "shell/shell.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fputs("zandek: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zandek"));
  QApplication::setDesktopFileName(QStringLiteral("zandek"));
  QApplication::setFont(GameFont());

  QtPlatform platform;
  SetCurrentPlatform(&platform);
  // Every run throws different dice: the seed is the time of day.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  platform.SeedRandom(uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));

  StartUp();  // runs the game; it ends the program through ShutDown
  return 0;
}
