// Release-wait probe: the CPU the game uses while a mouse button stays held after Return closed a winner dialog.
//
// Prints one line per wait: release_wait_cpu_percent (the winner dialog's own wait for the button,
// through ShowWinner) and, with --yield, former_yield_loop_cpu_percent (the loop that yielded in
// MouseButtons until the release, for comparison). Each is the process's CPU time (all threads) over
// the hold divided by the hold's wall time. HOLD_MS sets the hold (default 5000). Runs offscreen
// unless QT_QPA_PLATFORM says otherwise, with a settings folder of its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "model/game_state.h"
#include "platform/qt/qt_platform.h"
#include "settlement/settlement.h"
#include "shell/shell.h"

namespace {

constexpr int kWinnerDialog = 2, kOk = 105;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Hold {
  double cpu = 0;
  qint64 wallMs = 0;
  double Percent() const { return wallMs > 0 ? cpu / (double(wallMs) / 1000.0) * 100.0 : -1; }
};

// Once the winner dialog is up: the left button pressed on its OK and held, Return pressed; after
// `holdMs` the button is released. The clock runs from the Return to the release.
void HoldOverTheDialog(QtPlatform& platform, int holdMs, Hold& hold, bool* pressed = nullptr) {
  QTimer::singleShot(300, [&platform, holdMs, &hold, pressed] {
    QWidget* ok = platform.Control(kWinnerDialog, kOk);
    if (ok == nullptr) {
      std::fputs("release_wait_probe: no winner dialog\n", stderr);
      std::exit(1);
    }
    QWindow* window = ok->window()->windowHandle();
    const QPoint at = ok->mapTo(ok->window(), ok->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(window, Qt::Key_Return);
    if (pressed != nullptr) *pressed = true;
    auto* clock = new QElapsedTimer;
    clock->start();
    const double cpu = CpuSeconds();
    QTimer::singleShot(holdMs, Qt::PreciseTimer, [&platform, &hold, window, at, clock, cpu] {
      hold.cpu = CpuSeconds() - cpu;
      hold.wallMs = clock->elapsed();
      delete clock;
      QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
      (void)platform;
    });
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bool yieldToo = argc > 1 && std::strcmp(argv[1], "--yield") == 0;
  const char* holdText = std::getenv("HOLD_MS");
  const int holdMs = holdText != nullptr && std::atoi(holdText) > 0 ? std::atoi(holdText) : 5000;
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);

  QApplication application(argc, argv);
  Table table;  // the player's
  CurrentTableScope current(table);
  QtPlatform platform;
  SetCurrentPlatform(&platform);
  OpenTable();
  platform.SetHandlers(MenuChosen, HandleWindowEvent);

  Hold held;
  HoldOverTheDialog(platform, holdMs, held);
  ShowWinner(7, 10, 10, "Pass Line");
  std::printf("release_wait_cpu_percent %.3f over %.1f s\n", held.Percent(), double(held.wallMs) / 1000.0);

  if (yieldToo) {
    // The former wait, for comparison: the same dialog and hold, then a loop yielding in MouseButtons.
    Hold former;
    bool pressed = false;
    HoldOverTheDialog(platform, holdMs, former, &pressed);
    platform.OpenDialog(kWinnerDialog, 230, 50, 280, 180, "A Winner on Pass Line");
    platform.AddControl(kWinnerDialog, kOk, ControlDefaultPushButton, "  OK  ", 110, 125, 50, 25);
    platform.ShowDialog(kWinnerDialog);
    while (!pressed) platform.PollEvent();
    while (platform.MouseButtons() != 0) std::this_thread::yield();
    platform.CloseDialog(kWinnerDialog);
    std::printf("former_yield_loop_cpu_percent %.3f over %.1f s\n", former.Percent(), double(former.wallMs) / 1000.0);
  }
  platform.CloseMainWindow();
  return 0;
}
