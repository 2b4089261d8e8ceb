// Shared by the start-up probes: relaunch with a start time and a fresh settings folder, then time the first paint.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace first_paint {

inline int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The start of the measured run, taken by the launching parent just before it started this process:
// everything from the exec on (dynamic loading, static initialisers, QApplication) lies inside it.
inline int64_t& StartNs() {
  static int64_t start = 0;
  return start;
}

inline double MsSinceStart() {
  return double(MonotonicNs() - StartNs()) / 1e6;
}

// The times at which the steps of a start-up had finished, as " name=ms" pairs.
inline std::string& Phases() {
  static std::string phases;
  return phases;
}

// The resident set now (VmRSS) or at its peak so far (VmHWM), in kB.
inline long StatusKb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, f) != nullptr)
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') kb = std::strtol(line + length + 1, nullptr, 10);
  std::fclose(f);
  return kb;
}

// Notes the time since the start and the resident set, as " name=ms name_kb=kB".
inline void Mark(const char* name) {
  const double ms = MsSinceStart();
  char text[96];
  std::snprintf(text, sizeof text, " %s=%.2f %s_kb=%ld", name, ms, name, StatusKb("VmRSS"));
  Phases() += text;
}

// Without --start-ns=N: starts this same program again with the time taken right before the spawn
// and XDG_CONFIG_HOME pointing at a new empty folder (a first start), waits for it and returns its
// status. With it: stores the start time, drops the argument and returns -1 (go on measuring).
inline int Relaunch(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--start-ns=", 11) != 0) continue;
    StartNs() = std::strtoll(argv[i] + 11, nullptr, 10);
    for (int j = i; j < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return -1;
  }
  char folder[] = "/tmp/zandek-probe-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  setenv("XDG_CONFIG_HOME", folder, 1);
  std::vector<std::string> args(argv, argv + argc);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<char*> childArgv;
  for (std::string& a : args) childArgv.push_back(a.data());
  childArgv.push_back(nullptr);  // room for --start-ns, filled in at the last moment
  childArgv.push_back(nullptr);
  std::fflush(nullptr);
  std::string startArg = "--start-ns=" + std::to_string(MonotonicNs());
  childArgv[args.size()] = startArg.data();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, childArgv.data(), environ) != 0) {
    std::perror("posix_spawn");
    status = 2 << 8;
  } else {
    waitpid(pid, &status, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// Watches one widget; at the first paint that `ready` allows, waits for that paint to return and the
// window's contents to be flushed (the next turn of the event loop), prints one line of figures and
// ends the process at once (nothing after the first painted frame is measured).
class Clock : public QObject {
 public:
  Clock(QWidget* widget, bool (*ready)()) : widget_(widget), ready_(ready) {
    widget_->installEventFilter(this);
    // A probe that never paints must not hang the benchmark script.
    QTimer::singleShot(20000, [] {
      std::fputs("first_paint: no paint within 20 s\n", stderr);
      std::_Exit(1);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_ || event->type() != QEvent::Paint) return false;
    ++paints_;
    if (firstPaintMs_ < 0) firstPaintMs_ = MsSinceStart();
    if (!reported_ && (ready_ == nullptr || ready_())) {
      reported_ = true;
      QTimer::singleShot(0, [this] { Report(); });
    }
    return false;
  }

 private:
  void Report() {
    const double ms = MsSinceStart();
    const long kb = StatusKb("VmHWM");
    std::printf("first_paint_ms=%.2f peak_kb=%ld paints=%d any_paint_ms=%.2f%s\n", ms, kb, paints_, firstPaintMs_,
                Phases().c_str());
    std::fflush(stdout);
    std::_Exit(0);
  }

  QWidget* widget_;
  bool (*ready_)();
  int paints_ = 0;
  double firstPaintMs_ = -1;
  bool reported_ = false;
};

}  // namespace first_paint
