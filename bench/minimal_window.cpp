// Start-up anchor: a bare 640 x 480 Qt Widgets window, timed exactly as the game's start-up probe is.
// With --label the window also shows one line of text, which makes Qt load its font database.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
  if (const int status = first_paint::Relaunch(argc, argv); status >= 0) return status;
  first_paint::Mark("main");
  const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  QApplication application(argc, argv);
  first_paint::Mark("qapp");
  QWidget window;
  window.resize(640, 480);
  if (label) (new QLabel(QStringLiteral("ZANDEK! version 1.02"), &window))->move(10, 10);
  first_paint::Clock clock(&window, nullptr);
  window.show();
  first_paint::Mark("window");
  return application.exec();
}
