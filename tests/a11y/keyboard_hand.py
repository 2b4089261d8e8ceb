#!/usr/bin/env python3
"""A hand played with keys alone, read from outside the game through the accessibility tree.

Starts its own X server (Xvfb) and session bus (dbus-run-session, which brings up at-spi2-core's bus),
starts zandek on them with accessibility on, and plays: chips into the hand, the focus walked to the
Pass Line, Enter, then Space until the line wins (a lost line is bet again with Enter) and the winner
dialog is answered with Enter. After each step it reads the money, the bet and the dice from the tree.
Every wait is on a state of the game as the tree tells it (a label's text, the table no longer busy, the
dialog active), with a deadline only to fail; a key for the table is typed only once the table waits.

Usage: keyboard_hand.py ZANDEK   (exit 77 where a package it needs is missing: the test is skipped)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
DEADLINE = 150.0  # seconds a state may take to come before the test fails (a loaded machine, a sanitizer build)


def skip(why):
    print("skipped: " + why)
    sys.exit(SKIP)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    zandek = os.path.abspath(sys.argv[1])
    for program in ("dbus-run-session", "Xvfb"):
        if shutil.which(program) is None:
            skip(program + " is not installed")
    if not any(os.path.exists(p) for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")):
        skip("at-spi2-core is not installed")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip("python3-pyatspi is not installed for " + sys.executable)
    if os.environ.get("ZANDEK_A11Y_SESSION") != "1":
        # Once more, on an X server and a session bus of its own: the bus (and the accessibility
        # registry it starts, which types the keys) must know the display.
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            display = xvfb.stdout.readline().decode().strip()
            if not display:
                skip("Xvfb did not start")
            env = dict(os.environ, ZANDEK_A11Y_SESSION="1", DISPLAY=":" + display)
            return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), zandek],
                                   env=env)
        finally:
            xvfb.terminate()
            xvfb.wait(10)
    return Play(zandek)


class Failed(Exception):
    pass


def Play(zandek):
    import pyatspi

    config = tempfile.mkdtemp(prefix="zandek-a11y-")
    # Sound off: the hand is read from the tree, and a machine without an audio server is slow to say so.
    os.makedirs(os.path.join(config, "zandek"))
    with open(os.path.join(config, "zandek", "Zandek!.ini"), "w") as ini:
        ini.write("[Zandek!]\nCash=1000\nOdds=2\nMinimum=1\nWorking=0\nSound=0\n")
    # A game of its own: no journal of an earlier one resumed, none left behind.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=config,
               XDG_STATE_HOME=os.path.join(config, "state"))
    game = subprocess.Popen([zandek], env=env)
    try:
        Hand(pyatspi, game)
        print("the hand was played with keys and read from the tree")
        return 0
    except Failed as e:
        print("FAILED: " + str(e))
        return 1
    finally:
        game.terminate()
        game.wait(10)
        shutil.rmtree(config, ignore_errors=True)


def WaitFor(what, ready):
    end = time.monotonic() + DEADLINE
    while True:
        try:
            value = ready()
        except Exception:  # an object gone while the tree changes: asked again
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise Failed("never came: " + what)
        time.sleep(0.02)  # a poll of the tree, not a wait for time to pass


def Hand(pyatspi, game):
    def app():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == "zandek":
                return a
        return None

    def frames():
        a = app()
        return [] if a is None else [f for f in a if f is not None]

    def table():
        for f in frames():
            for c in f:
                if c is not None and c.name == "Craps table":
                    return c
        return None

    def items():
        t = table()
        return {} if t is None else {c.name: c for c in t}

    def label(prefix):
        for name in items():
            if name.startswith(prefix):
                return name
        return None

    def idle():
        t = table()
        return t is not None and not t.getState().contains(pyatspi.STATE_BUSY)

    def rolls():
        dice = items().get(label("Dice: "))
        return int(dice.description.split()[-1]) if dice is not None else -1

    def winner():
        for f in frames():
            if f.name == "A Winner on Pass Line":
                return f
        return None

    def typed(name):
        sym = {"Up": 0xFF52, "Down": 0xFF54, "Return": 0xFF0D, "space": 0x20, "2": 0x32}[name]
        pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)

    def key(name):
        # Given only while the game waits for the player at its table: a key for the table given while
        # the game is busy (a roll, a dialog) would be dropped. The pane is busy until then.
        WaitFor("the table waiting for a key", idle)
        typed(name)

    def answer(dialog):
        # A dialog takes its keys once it is up with the keyboard (the table stays busy meanwhile).
        WaitFor("the dialog taking the keyboard", lambda: dialog().getState().contains(pyatspi.STATE_ACTIVE))
        typed("Return")

    def money(prefix):
        return int(label(prefix)[len(prefix) + 1:])

    def read(step):
        print("%-34s %s | %s | %s | %s | %s" % (step, label("Cash: "), label("Amount in hand: "), label("Total bet: "),
                                              label("Dice: "), label("Point: ") or "Off"))

    WaitFor("the game's table in the tree", lambda: table() is not None and idle())
    if game.poll() is not None:
        raise Failed("zandek ended")
    names = items()
    for name in ("Pass Line", "Place Six", "Come Eight", "Don't Come Four Odds", "Hard Ten", "Pass Line Odds", "RESET",
                 "$25 chip", "Cash: $1000", "Amount in hand: $0", "Total bet: $0", "Off"):
        if name not in names:
            raise Failed("no object named %r in the table" % name)
    read("the table opened")
    # Without a window manager the X server gives the keyboard to the window under the pointer: the
    # pointer rests on the table's rail (a move, no click).
    box = table().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + 20, box.y + 20, pyatspi.MOUSE_ABS)

    key("2")
    WaitFor("$25 in hand", lambda: label("Amount in hand: $25"))
    read("2: a $25 chip in hand")
    key("Up")  # the Field
    WaitFor("the focus on the Field", lambda: items()["Field"].getState().contains(pyatspi.STATE_FOCUSED))
    key("Down")  # back to the Pass Line
    WaitFor("the focus on the Pass Line", lambda: items()["Pass Line"].getState().contains(pyatspi.STATE_FOCUSED))
    key("Return")
    WaitFor("the pass line bet", lambda: label("Total bet: $25") and label("Cash: $975"))
    read("Enter: $25 on the Pass Line")

    # Space rolls until the Pass Line wins and its winner dialog is answered with Enter; a lost line is
    # bet again with Enter. Each roll is read from the tree and checked against the line's rules.
    words = {4: "four", 5: "five", 6: "six", 8: "eight", 9: "nine", 10: "ten"}
    for roll in range(1, 61):
        before, cash, point = rolls(), money("Cash: "), label("Point: ")
        key("space")
        # The roll is told (the dice and their count) once it settles, or when a winner dialog asks.
        WaitFor("roll %d" % roll, lambda: rolls() > before and (idle() or winner()))
        dice = label("Dice: ")
        read("Space: roll %d" % roll)
        total = sum(int(d) for d in dice[len("Dice: "):].split(",")[0].split(" and "))
        if winner():
            if not (total in (7, 11) if point is None else point == "Point: " + words.get(total, "")):
                raise Failed("a winner dialog after a %d with %s" % (total, point or "the point off"))
            answer(winner)
            WaitFor("the winner dialog answered", lambda: not winner() and idle())
            read("Enter: the winner dialog answered")
            # The same bet stays; the winnings (even money) come to the cash.
            if not (money("Cash: ") == cash + 25 and label("Total bet: $25") and label("Off")):
                raise Failed("a won pass line with the same bet should pay $25 and leave $25 on it")
            return
        if label("Total bet: $0"):
            if point is None and total not in (2, 3, 12) or point is not None and total != 7:
                raise Failed("the pass line lost on a %d with %s" % (total, point or "the point off"))
            if money("Cash: ") != cash:
                raise Failed("a lost pass line should leave the cash as it was")
            key("Return")  # the focus is still on the Pass Line, $25 in hand
            WaitFor("the pass line bet again", lambda: label("Total bet: $25") and money("Cash: ") == cash - 25)
            read("Enter: $25 on the Pass Line again")
            continue
        now = label("Point: ")
        if point is None and now != "Point: " + words.get(total, "") or point is not None and now != point:
            raise Failed("after a %d with %s the tree says %s" % (total, point or "the point off", now or "Off"))
    raise Failed("the pass line never won in 60 rolls")

if __name__ == "__main__":
    sys.exit(main())
