"""The game played under Debian's screen reader, Orca, on an X server, buses and a sound server of its own.

Used by the tests of this folder: Session() starts Xvfb, a session bus with the accessibility bus,
PulseAudio with a null sink (speech never waits for a sound card), openbox, Orca writing its debug log,
and the game with accessibility on; Type() gives keys as a player does (xdotool), Spoken() reads what
Orca has said so far (its log's SPEECH OUTPUT lines). Every wait has a deadline only to fail.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
DEADLINE = 120.0  # seconds a state may take to come before the test fails (a loaded machine)
ORCA_PYTHON = "/usr/bin/python3"  # Orca runs on the system's Python, where its libraries are

PROGRAMS = ("orca", "speech-dispatcher", "espeak-ng", "pulseaudio", "Xvfb", "openbox", "xdotool", "dbus-run-session")
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")

# Orca run from its own script, with three changes for a test: its debug log written line by line (it is
# read while Orca runs), no look for other Orcas of this user (another test or desktop may run one; each
# session has its own buses) and no process name "orca" (so that no other Orca's --replace ends this one).
ORCA_RUNNER = r"""
import builtins, sys
log = sys.argv[1]
sys.argv = ["orca", "--debug", "--debug-file", log] + sys.argv[2:]
source = open("/usr/bin/orca").read()
space = {"__name__": "orca_under_test", "__file__": "/usr/bin/orca"}
exec(compile(source, "/usr/bin/orca", "exec"), space)
real_open = builtins.open
def line_open(name, mode="r", *rest, **named):
    if name == log and "w" in mode:
        return real_open(name, mode, 1)
    return real_open(name, mode, *rest, **named)
space["open"] = line_open
space["otherOrcas"] = lambda: []
space["setProcessName"] = lambda name: None
sys.exit(space["main"]())
"""


class Failed(Exception):
    pass


def skip(why):
    print("skipped: " + why)
    sys.exit(SKIP)


def Missing():
    """What of the screen reader's packages is not on this machine ("" when all are)."""
    for program in PROGRAMS:
        if shutil.which(program) is None:
            return program + " is not installed"
    if not any(os.path.exists(p) for p in BUS_LAUNCHERS):
        return "at-spi2-core is not installed"
    if not os.path.exists("/usr/bin/orca"):
        return "orca is not installed"
    return ""


def WaitFor(what, ready, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = ready()
        if value:
            return value
        if time.monotonic() > end:
            raise Failed("never came: " + what)
        time.sleep(0.05)  # a poll of Orca's log, not a wait for time to pass


class Session:
    """Everything the game and Orca run on, started in order and ended in reverse."""

    def __init__(self, zandek, ini):
        self.zandek = zandek
        self.root = tempfile.mkdtemp(prefix="zandek-orca-")
        self.procs = []
        runtime = os.path.join(self.root, "run")
        os.makedirs(runtime, mode=0o700)
        os.chmod(runtime, 0o700)
        home = os.path.join(self.root, "home")
        config = os.path.join(self.root, "config")
        os.makedirs(os.path.join(config, "zandek"))
        with open(os.path.join(config, "zandek", "Zandek!.ini"), "w") as f:
            f.write(ini)
        os.makedirs(home)
        self.log = os.path.join(self.root, "orca.log")
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config,
                        XDG_STATE_HOME=os.path.join(self.root, "state"), XDG_CACHE_HOME=os.path.join(self.root, "cache"),
                        XDG_DATA_HOME=os.path.join(self.root, "data"), GSETTINGS_BACKEND="memory",
                        PULSE_SERVER="unix:" + os.path.join(runtime, "pulse", "native"), NO_AT_BRIDGE="0")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "SPEECHD_ADDRESS"):
            self.env.pop(name, None)
        self.said = 0  # lines of the log already given by Heard()

    def Start(self, **zandek_env):
        out = open(os.path.join(self.root, "servers.log"), "w")
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.PIPE, stderr=out, env=self.env)
        self.procs.append(xvfb)
        display = xvfb.stdout.readline().decode().strip()
        if not display:
            raise Failed("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        # The session bus, and on it the accessibility bus: a shell of the bus keeps both for the session.
        bus = subprocess.Popen(["dbus-daemon", "--session", "--print-address=1", "--nofork", "--nopidfile"],
                               stdout=subprocess.PIPE, stderr=out, env=self.env)
        self.procs.append(bus)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failed("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = next(p for p in BUS_LAUNCHERS if os.path.exists(p))
        self.procs.append(subprocess.Popen([launcher, "--launch-immediately"], stdout=out, stderr=out, env=self.env))
        self.procs.append(subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no", "--disallow-exit",
             "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=nullsink",
             "--load=module-always-sink"], stdout=out, stderr=out, env=self.env))
        WaitFor("the sound server", lambda: os.path.exists(self.env["PULSE_SERVER"][len("unix:"):]), 30)
        self.procs.append(subprocess.Popen(["openbox"], stdout=out, stderr=out, env=self.env))
        prefs = os.path.join(self.root, "orca")
        os.makedirs(prefs)
        self.procs.append(subprocess.Popen([ORCA_PYTHON, "-c", ORCA_RUNNER, self.log, "-u", prefs],
                                           stdout=out, stderr=out, env=self.env))
        WaitFor("Orca ready", lambda: self.Logged("Orca is ready") or self.Logged("SPEECH OUTPUT: 'Screen reader on."))
        game_env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        game_env.update(zandek_env)
        self.game = subprocess.Popen([self.zandek], stdout=out, stderr=out, env=game_env)
        self.procs.append(self.game)

    def Logged(self, text):
        try:
            with open(self.log, errors="replace") as f:
                return text in f.read()
        except FileNotFoundError:
            return False

    def Spoken(self):
        """Every utterance so far, in order (a long one's further lines joined to it)."""
        try:
            with open(self.log, errors="replace") as f:
                lines = f.read().split("\n")
        except FileNotFoundError:
            return []
        said, current = [], None
        for line in lines[:-1]:  # the last line may be half written
            if line[:1].isspace():  # a further line of the entry before
                if current is not None:
                    current.append(line.strip())
                continue
            if current is not None:
                said.append(current)
            m = re.match(r"^[0-9:.]* ?-? ?SPEECH OUTPUT: '(.*)$", line)
            current = [m.group(1)] if m else None
        if current is not None and len(lines) > 1 and not lines[-1][:1].isspace():
            said.append(current)
        # An entry ends in its closing quote and the voice it was spoken in.
        return [re.sub(r"'\s*(\{.*\})?\s*$", "", " ".join(s)).strip() for s in said]

    def Heard(self):
        """What was spoken since the last call."""
        now = self.Spoken()
        new = now[self.said:]
        self.said = len(now)
        return new

    def Type(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env, check=True, timeout=30)

    def End(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(10)
        # The speech server Orca started on its own is ended by the id it wrote down.
        pidfile = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pidfile) as f:
                os.kill(int(f.read().split()[0]), signal.SIGTERM)
        except (OSError, ValueError, IndexError):
            pass
        shutil.rmtree(self.root, ignore_errors=True)
