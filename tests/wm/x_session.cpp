// The tests' own X server and window manager: started, waited for, stopped; and the X tools' answers.
#include "tests/wm/x_session.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QString>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#ifdef ZANDEK_WITH_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Runs an Xvfb display with openbox on it and reads window facts back by parsing the text that
// xprop and xwininfo print. StartXSession has to come first: it sets DISPLAY, through which the
// tools and the xcb connection find the server. This text holds the outcome, and is emptied only
// once the window manager answers; each failed start leaves its own reason here. StopXSession ends
// both processes through the pids kept further down.
std::string skipReason = "the X session was not started";

}  // namespace

const std::string& XSessionSkipReason() {
  return skipReason;
}

bool HaveTool(const char* name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  const QStringList folders = QString::fromLocal8Bit(path).split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& folder : folders)
    if (access((folder + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit().constData(), X_OK) == 0) return true;
  return false;
}

// Blocks until the command ends. Its exit status is dropped, so a failed tool shows only as
// missing or partial text, which the parsers below turn into an empty list, 0 or -100000.
std::string RunTool(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

QStringList AtomProperty(unsigned long window, const char* property) {
  const QString out = QString::fromStdString(RunTool("xprop -id " + std::to_string(window) + " " + property));
  // A property that is not set prints "not found." with no equals sign, which gives the empty
  // list. "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5" gives "1", "1", "20", "5".
  const qsizetype eq = out.indexOf(QLatin1Char('='));
  if (eq < 0) return {};
  QStringList atoms;
  for (const QString& a : out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) atoms << a.trimmed();
  return atoms;
}

unsigned long WindowProperty(unsigned long window, const char* property) {
  const QString out = QString::fromStdString(RunTool("xprop -id " + std::to_string(window) + " " + property));
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(out);
  return m.hasMatch() ? m.captured(1).toULong(nullptr, 16) : 0;
}

QRect ClientOf(unsigned long window) {
  const QString out = QString::fromStdString(RunTool("xwininfo -id " + std::to_string(window)));
  auto number = [&out](const char* label) {
    const QRegularExpressionMatch m =
        QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)")).match(out);
    // Far off any screen, so a failed lookup cannot pass for a real position; as a width or height
    // it makes the rectangle invalid.
    return m.hasMatch() ? m.captured(1).toInt() : -100000;
  };
  return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

QRect FrameOf(unsigned long window) {
  // _NET_FRAME_EXTENTS: left, right, top, bottom, as the window manager set them.
  const QStringList e = AtomProperty(window, "_NET_FRAME_EXTENTS");
  const QRect client = ClientOf(window);
  if (e.size() != 4) return client;
  // With extents 1, 1, 20, 5, a 640x480 client at (100,120) gives a 642x505 frame at (99,100).
  return client.adjusted(-e[0].toInt(), -e[2].toInt(), e[1].toInt(), e[3].toInt());
}

bool AskWindowState(unsigned long window, bool add, const char* state, const char* second) {
#ifdef ZANDEK_WITH_XCB
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  // xcb hands back a connection object even when connecting fails, and that object still has to be
  // released.
  if (c == nullptr || xcb_connection_has_error(c) != 0) {
    if (c != nullptr) xcb_disconnect(c);
    return false;
  }
  auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
  };
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = xcb_window_t(window);
  message.type = atom("_NET_WM_STATE");
  message.data.data32[0] = add ? 1 : 0;
  message.data.data32[1] = atom(state);
  message.data.data32[2] = second != nullptr ? atom(second) : 0;
  message.data.data32[3] = 2;  // from a pager, or the player's own tool
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // Window managers listen for such requests on the root window under these two event masks. True
  // therefore means the request was sent, not that the state has changed: callers must wait for
  // the effect.
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  // A round trip: the server has taken the message before the connection closes.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
  return true;
#else
  (void)window, (void)add, (void)state, (void)second;
  return false;
#endif
}

// ---- the session -------------------------------------------------------------------------------------

namespace {

pid_t server = 0;
pid_t manager = 0;

// Allows about two seconds (100 waits of 20 ms) after SIGTERM before SIGKILL. The guard matters:
// kill with -1, a failed fork's result, would signal every process it may.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Zero means still running. A child already reaped in the loop gives -1 here, so its pid, which
  // may be in use again, is not killed.
  if (waitpid(pid, nullptr, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = 0;
}

pid_t Spawn(const std::vector<std::string>& args, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: quiet, in its own process group, so that nothing of the tests' terminal reaches it.
  setpgid(0, 0);
  if (FILE* null = std::fopen("/dev/null", "w")) {
    dup2(fileno(null), 1);
    dup2(fileno(null), 2);
  }
  // Drops descriptors inherited from the tests, such as the read end of the display pipe. The kept
  // one must hold its number, since Xvfb is told it on its command line.
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  // Reached only if exec fails; _exit skips the exit handlers and stdio buffers copied from the
  // parent.
  _exit(127);
}

}  // namespace

bool StartXSession() {
  for (const char* tool : {"Xvfb", "openbox", "xprop", "xwininfo", "xdotool"}) {
    if (!HaveTool(tool)) {
      skipReason = std::string(tool) + " is not installed";
      return false;
    }
  }
  int fds[2];
  if (pipe(fds) != 0) {
    skipReason = "no pipe for Xvfb";
    return false;
  }
  // A screen wide enough for the table and the help side by side, and for the table at 300 %; Xvfb names
  // its display itself.
  server =
      Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "2560x1600x24", "-nolisten", "tcp"}, fds[1]);
  // With the parent's write end closed, an Xvfb that dies early ends the pipe, and read returns 0
  // instead of the loop waiting out its 10 seconds.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char c[16];
    const ssize_t n = read(fds[0], c, sizeof c);
    if (n <= 0) break;
    number.append(c, size_t(n));
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) {
    skipReason = "Xvfb did not start";
    Stop(server);
    return false;
  }
  // "99" read from the pipe becomes ":99". This must precede the openbox start, which inherits the
  // environment.
  setenv("DISPLAY", (":" + number).c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  manager = Spawn({"openbox", "--sm-disable"});
  // Up once it names itself on the root window.
  for (int i = 0; i < 500; ++i) {
    // Polled for at least 10 seconds (500 tries, 20 ms apart), as a started process may not yet be
    // managing windows.
    if (RunTool("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) {
      skipReason.clear();
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  skipReason = "openbox did not start";
  StopXSession();
  return false;
}

void StopXSession() {
  // The manager goes first, being a client of the server. Stop zeroes each pid, so a second call
  // does nothing.
  Stop(manager);
  Stop(server);
}
