#!/usr/bin/env python3
# Seeded random input into the real game window on an X display (scripts/random_input_run.sh starts one).
#
# Usage: random_input.py SEED MINUTES BUILD_DIR
#
# The game is started fresh in a folder of its own and given random clicks, keys and typed amounts for
# MINUTES minutes, as a careless player would. A game the player ended (Exit) is started again and goes
# on from its journal. Faults, each ending the run with status 1 and what was seen:
#   - the game ends with a status other than 0 or by a signal (a crash);
#   - the game stops answering the window system's ping for 30 s (a hang);
#   - at the end, the session journal or a game kept aside by New Game does not replay in zandek-sim, money moved on a line that was
#     neither a roll nor a new game or new settings, or the money at the end is not the money at the
#     last reset plus the net of every bet decided since;
#   - the game started again on that journal does not take it up line for line, to the same table.
import ctypes
import ctypes.util
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PING_TIMEOUT = 30.0


class X:
    """The few Xlib and XTest calls the run needs, through ctypes (no Python bindings on the machine)."""

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.t = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.d = self.x.XOpenDisplay(None)
        if not self.d:
            sys.exit("random_input: cannot open the display " + os.environ.get("DISPLAY", "(none)"))
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.root = self.x.XDefaultRootWindow(self.d)
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        self.x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # A window that went away between two calls is no reason to end the run.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(ctypes.cast(self._handler, ctypes.c_void_p))
        self.t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        self.t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.protocols = self.x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        self.ping_atom = self.x.XInternAtom(self.d, b"_NET_WM_PING", 0)
        # The ping's answer is sent to the root window for the window manager (Qt sends it with the
        # structure-notify mask): selecting either notify mask on the root window is enough to see it.
        self.x.XSelectInput(self.d, self.root, (1 << 17) | (1 << 19))  # StructureNotify, SubstructureNotify
        self.stamp = 1000

    def move(self, x, y):
        self.t.XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)

    def button(self, b, down):
        self.t.XTestFakeButtonEvent(self.d, b, 1 if down else 0, 0)

    def key(self, name, down):
        code = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(name.encode()))
        if code:
            self.t.XTestFakeKeyEvent(self.d, code, 1 if down else 0, 0)

    def flush(self):
        self.x.XFlush(self.d)

    # XClientMessageEvent on x86-64: type, serial, send_event, display, window, message_type, format, data.
    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    def ping(self, window, timeout):
        """True when the game's event loop answers a _NET_WM_PING sent to `window` within `timeout` s."""
        self.stamp += 1
        e = self.ClientMessage()
        e.type = 33  # ClientMessage
        e.window = window
        e.message_type = self.protocols
        e.format = 32
        e.data[0] = self.ping_atom
        e.data[1] = self.stamp
        e.data[2] = window
        self.x.XSendEvent(self.d, window, 0, 0, ctypes.byref(e))
        self.x.XFlush(self.d)
        buf = (ctypes.c_long * 24)()
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, buf)
                got = ctypes.cast(buf, ctypes.POINTER(self.ClientMessage)).contents
                if got.type == 33 and got.data[0] == self.ping_atom and got.data[1] == self.stamp:
                    return True
            time.sleep(0.05)
        return False


def run(cmd, env, timeout=120):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=timeout)


class Game:
    def __init__(self, build, env, log):
        self.build, self.env, self.log = build, env, log
        self.proc = None
        self.window = None
        self.geometry = (0, 0, 640, 480)

    def start(self, fresh):
        err = open(self.log, "a")
        args = [os.path.join(self.build, "zandek")] + (["--new"] if fresh else [])
        self.proc = subprocess.Popen(args, env=self.env, stdout=err, stderr=err)
        self.window = None
        end = time.monotonic() + 60
        while time.monotonic() < end and self.window is None:
            if self.proc.poll() is not None:
                return
            found = run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)], self.env, 10)
            ids = [int(w) for w in found.stdout.split()]
            if ids:
                self.window = ids[0]
                self.refresh_geometry()
            else:
                time.sleep(0.2)

    def refresh_geometry(self):
        out = run(["xdotool", "getwindowgeometry", "--shell", str(self.window)], self.env, 10).stdout
        v = dict(line.split("=", 1) for line in out.split() if "=" in line)
        if "X" in v and "WIDTH" in v:
            self.geometry = (int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"]))


KEYS = ["Return", "Escape", "space", "Tab", "Up", "Down", "Left", "Right", "BackSpace", "Delete", "Home", "End",
        "F1", "F5"] + [str(d) for d in range(10)] + [chr(c) for c in range(ord("a"), ord("z") + 1)]
MENU_LETTERS = "gabpohrdcfs"


def act(x, game, r, counts):
    gx, gy, gw, gh = game.geometry
    p = r.random()
    if p < 0.45:
        # A click on the table: the rack and its chips, the betting areas, the menu bar, anywhere.
        if r.random() < 0.3:
            px, py = r.choice([(60, 430), (104, 430), (130, 430), (155, 430), (180, 430)])
            px, py = px + r.randint(-8, 8), py + r.randint(-8, 8)
        else:
            px, py = r.randint(0, gw - 1), r.randint(0, gh - 1)
        x.move(gx + px, gy + py)
        b = 3 if r.random() < 0.08 else 1
        x.button(b, True)
        x.button(b, False)
        counts["clicks"] += 1
    elif p < 0.50:
        # Anywhere on the screen: a dialog may stand elsewhere.
        x.move(r.randint(0, 1279), r.randint(0, 1023))
        x.button(1, True)
        x.button(1, False)
        counts["clicks"] += 1
    elif p < 0.80:
        k = r.choice(KEYS)
        x.key(k, True)
        x.key(k, False)
        counts["keys"] += 1
    elif p < 0.90:
        # A menu by its letter, then a few moves through it.
        x.key("Alt_L", True)
        x.key(r.choice(MENU_LETTERS), True)
        x.key(r.choice(MENU_LETTERS), False)
        x.key("Alt_L", False)
        for _ in range(r.randint(0, 4)):
            k = r.choice(["Down", "Up", "Right", "Left", "Return", "Escape"])
            x.key(k, True)
            x.key(k, False)
        counts["menus"] += 1
    else:
        # An amount typed into whatever has the focus, then Return.
        for ch in str(r.choice([0, 1, 5, 10, 25, 99, 100, 1000, 65535, 2147483647, r.randint(0, 5000)])):
            x.key(ch, True)
            x.key(ch, False)
        x.key("Return", True)
        x.key("Return", False)
        counts["amounts"] += 1
    x.flush()


def fault(msg, folder):
    print("random_input: FAULT: " + msg)
    print("random_input: the run's files are kept in " + folder)
    sys.exit(1)


def replay(build, env, path):
    """zandek-sim's JSON lines for a script; None when it does not replay."""
    out = run([os.path.join(build, "zandek-sim"), "replay", path], env, 600)
    if out.returncode != 0:
        return None, out.stderr
    return [json.loads(line) for line in out.stdout.splitlines()], ""


def money(line):
    # The rack holds the chips picked up, still counted in cash until they are put down.
    return line["cash"] + sum(line["bets"].values())


def state(line):
    return {k: v for k, v in line.items() if k not in ("line", "cmd", "winners", "messages")}


def stats_net(build, env, path):
    out = run([os.path.join(build, "zandek-sim"), "stats", "--json", path], env, 600)
    if out.returncode != 0:
        return None
    return json.loads(out.stdout)["net"]


def check_money(build, env, journal, folder):
    lines, err = replay(build, env, journal)
    if lines is None:
        fault(journal + " does not replay in zandek-sim: " + err.strip(), folder)
    if not lines:
        return lines, 0
    # Money moves on a roll only; a new game or new settings start it again (the first line counts as one).
    last_reset, before = 1, None
    for i, line in enumerate(lines):
        w = money(line)
        cmd = line["cmd"]
        rolls = cmd.startswith("roll") or cmd == "menu 11"
        resets = cmd.startswith("config") or cmd in ("menu 1", "menu 3")
        if before is not None and w != before and not rolls:
            if not resets:
                fault("money moved from %d to %d on line %d (%s), which is no roll" % (before, w, line["line"], cmd),
                      folder)
            last_reset = i + 1
        before = w
    script = open(journal).read().splitlines(True)
    prefix = os.path.join(folder, "prefix.zsession")
    with open(prefix, "w") as f:
        f.writelines(script[: lines[last_reset - 1]["line"]])
    net_all, net_before = stats_net(build, env, journal), stats_net(build, env, prefix)
    if net_all is None or net_before is None:
        fault("zandek-sim stats does not read the journal", folder)
    start, end = money(lines[last_reset - 1]), money(lines[-1])
    if end != start + net_all - net_before:
        fault("money does not add up: %d at the end, %d at the last reset plus a net of %d since" %
              (end, start, net_all - net_before), folder)
    return lines, net_all - net_before


def check_resume(build, env, journal, lines, folder):
    """The game started again on the journal takes it up line for line, to the table zandek-sim replays."""
    kept = open(journal).read()
    before = os.stat(journal).st_ino
    e = dict(env, QT_QPA_PLATFORM="offscreen", ZANDEK_REPLAY_PACE_MS="0")
    with open(os.path.join(folder, "resume.log"), "w") as log:
        p = subprocess.Popen([os.path.join(build, "zandek")], env=e, stdout=log, stderr=log)
    end = time.monotonic() + 300
    while os.path.exists(journal) and os.stat(journal).st_ino == before:
        if p.poll() is not None:
            fault("the game started again on the journal ended with %s" % p.returncode, folder)
        if time.monotonic() > end:
            p.kill()
            fault("the game started again never took the journal up", folder)
        time.sleep(0.1)
    p.kill()
    p.wait()
    again = open(journal).read()
    # The lines of a roll being settled ("# rolled", "# answered") are the journal's alone: a journal taken
    # up again holds the whole lines, the roll's own among them once it has settled.
    def whole(text):
        return [line for line in text.split("\n")[1:] if not line.startswith(("# rolled ", "# answered "))]
    if whole(again) != whole(kept):
        fault("the journal taken up again differs from the one kept", folder)
    replayed, err = replay(build, env, journal)
    if replayed is None or (lines and state(replayed[-1]) != state(lines[-1])):
        fault("the journal taken up again replays to another table", folder)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: random_input.py SEED MINUTES BUILD_DIR")
    seed, minutes, build = int(sys.argv[1]), float(sys.argv[2]), os.path.abspath(sys.argv[3])
    folder = tempfile.mkdtemp(prefix="zandek-random-%d-" % seed)
    home = os.path.join(folder, "home")
    os.makedirs(os.path.join(home, "Documents"))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_STATE_HOME=os.path.join(folder, "state"), XDG_DATA_HOME=os.path.join(folder, "data"),
               QT_QPA_PLATFORM="xcb", ZANDEK_REPLAY_PACE_MS="0", BROWSER="true")
    journal = os.path.join(folder, "state", "zandek", "current.zsession")
    r = random.Random(seed)
    x = X()
    game = Game(build, env, os.path.join(folder, "game.log"))
    game.start(fresh=True)
    counts = {"clicks": 0, "keys": 0, "menus": 0, "amounts": 0, "restarts": 0, "pings": 0}
    deadline = time.monotonic() + minutes * 60
    next_ping = time.monotonic() + 2
    steps = 0
    while time.monotonic() < deadline:
        status = game.proc.poll()
        if status is not None:
            if status != 0:
                fault("the game ended with status %d after %d steps (log: %s)" % (status, steps, game.log), folder)
            counts["restarts"] += 1  # the player chose Exit: the next start resumes the journal
            game.start(fresh=False)
            continue
        if game.window is None:
            fault("the game's window never came up", folder)
        if time.monotonic() >= next_ping:
            if not x.ping(game.window, PING_TIMEOUT):
                if game.proc.poll() is None:
                    game.proc.send_signal(signal.SIGABRT)  # a core and a stack in the log, where kept
                    fault("the game stopped answering for %d s after %d steps" % (PING_TIMEOUT, steps), folder)
                continue
            counts["pings"] += 1
            game.refresh_geometry()
            next_ping = time.monotonic() + 2
        act(x, game, r, counts)
        steps += 1
        time.sleep(r.choice([0.005, 0.02, 0.05, 0.1, 0.3]))
    # The session as the journal keeps it, once the game is gone (as a kill leaves it: whole lines).
    if game.proc.poll() is None:
        game.proc.kill()
    game.proc.wait()
    if not os.path.exists(journal):
        fault("no journal was written", folder)
    # Every game the run played: each New Game keeps the one before aside under sessions/.
    kept = os.path.join(folder, "state", "zandek", "sessions")
    for name in sorted(os.listdir(kept)) if os.path.isdir(kept) else []:
        check_money(build, env, os.path.join(kept, name), folder)
    lines, net = check_money(build, env, journal, folder)
    check_resume(build, env, journal, lines, folder)
    rolls = sum(1 for line in lines if line["cmd"].startswith("roll") or line["cmd"] == "menu 11")
    print("random_input: seed %d, %.1f minutes, %d steps (%s); journal %d lines, %d rolls; net %d since the last "
          "reset; money adds up; the game took the journal up again to the same table" %
          (seed, minutes, steps, ", ".join("%s %d" % kv for kv in counts.items()), len(lines), rolls, net))
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
