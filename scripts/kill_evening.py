#!/usr/bin/env python3
# An evening played with the mouse in the real game window, killed at random moments (scripts/kill_evening.sh
# starts a display for it).
#
# Usage: kill_evening.py SEED KILLS BUILD_DIR
#
# The game is started in a folder of its own and played with the mouse as a player plays it: chips of the
# rack clicked and double-clicked, bets put down and taken back, rolls with the right button, winner
# dialogs answered with Return. At a random moment (between two clicks, in a roll, with a dialog open) it
# is killed with SIGKILL, and started again, KILLS times. Faults, each ending the run with status 1:
#   - the journal the kill leaves holds a part of a line, or does not replay in zandek-sim;
#   - the game started again does not take it up: its journal is not the killed one's lines (the lines of
#     a roll caught being settled aside), or it replays to another table than the killed one did (but
#     for that roll, played again);
#   - the game ends by itself, or its window never comes up.
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from random_input import X, Game, replay, state  # noqa: E402

RACK = [(60, 430), (104, 430), (130, 430), (155, 430), (180, 430)]
AREAS = [(200, 360), (300, 300), (240, 150), (295, 150), (100, 300), (480, 190), (480, 230), (300, 250), (200, 400)]


def fault(msg, folder):
    print("kill_evening: FAULT: " + msg)
    print("kill_evening: the run's files are kept in " + folder)
    sys.exit(1)


def pending_line(line):
    return line.startswith("# rolled ") or line.startswith("# answered ")


def whole_lines(text):
    """The journal's lines after its heading, without the lines of a roll being settled."""
    return [line for line in text.split("\n")[1:-1] if not pending_line(line)]


def pending_roll(text):
    """The faces of a roll whose dice landed and which did not settle, or None."""
    faces = None
    for line in text.split("\n"):
        if line.startswith("# rolled "):
            faces = line[len("# rolled "):]
        elif line and not line.startswith("#"):
            faces = None
    return faces


def click(x, game, point, button=1, times=1):
    gx, gy, _, _ = game.geometry
    x.move(gx + point[0], gy + point[1])
    x.flush()
    time.sleep(0.05)  # the pointer there before the press
    x.flush()
    for _ in range(times):
        x.button(button, True)
        x.flush()
        # As a hand clicks: the button held a moment (the table rolls on a right button it sees held).
        time.sleep(0.1)
        x.button(button, False)
        x.flush()
        if times > 1:
            time.sleep(0.03)


def play(x, game, r, steps):
    """Random mouse play for a number of steps, each followed by a pause of a player's length."""
    for _ in range(steps):
        p = r.random()
        if p < 0.35:
            click(x, game, r.choice(RACK[1:]), times=2 if r.random() < 0.4 else 1)  # a double click now and then
        elif p < 0.40:
            click(x, game, RACK[0])
        elif p < 0.75:
            click(x, game, r.choice(AREAS))
        else:
            click(x, game, (320, 240), button=3)  # the roll, then its winner dialogs answered as they come
            for _ in range(3):
                time.sleep(r.choice([0.5, 0.9, 1.0]))
                x.key("Return", True)
                x.key("Return", False)
                x.flush()
        time.sleep(r.choice([0.0, 0.01, 0.05, 0.1, 0.2]))


def wait_for(what, ready, game, folder, limit=120):
    end = time.monotonic() + limit
    while not ready():
        if game.proc.poll() is not None:
            fault("the game ended with status %s while waiting for %s" % (game.proc.returncode, what), folder)
        if time.monotonic() > end:
            fault("never came: " + what, folder)
        time.sleep(0.02)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: kill_evening.py SEED KILLS BUILD_DIR")
    seed, kills, build = int(sys.argv[1]), int(sys.argv[2]), os.path.abspath(sys.argv[3])
    folder = tempfile.mkdtemp(prefix="zandek-kills-%d-" % seed)
    env = dict(os.environ, HOME=os.path.join(folder, "home"), XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_STATE_HOME=os.path.join(folder, "state"), QT_QPA_PLATFORM="xcb", BROWSER="true")
    os.makedirs(env["HOME"])
    journal = os.path.join(folder, "state", "zandek", "current.zsession")
    r = random.Random(seed)
    x = X()
    game = Game(build, env, os.path.join(folder, "game.log"))
    game.start(fresh=True)
    pending_rolls = 0
    for kill in range(kills):
        if game.window is None:
            fault("the game's window never came up", folder)
        play(x, game, r, r.randint(3, 40))
        if r.random() < 0.5:  # into a roll (a Field bet on it, which wins on 16 of 36): its frames, its dialogs
            click(x, game, (130, 430))
            click(x, game, (300, 300))
            click(x, game, (320, 240), button=3)
            time.sleep(r.choice([0.0, 0.1, 0.4, 0.9, 1.1, 1.3, 1.6]))
        if game.proc.poll() is not None:
            fault("the game ended with status %s before kill %d" % (game.proc.returncode, kill + 1), folder)
        game.proc.send_signal(signal.SIGKILL)
        game.proc.wait()
        killed = open(journal).read() if os.path.exists(journal) else ""
        if not killed.endswith("\n"):
            fault("kill %d left a part of a line in the journal" % (kill + 1), folder)
        shutil.copy(journal, os.path.join(folder, "killed-%d.zsession" % (kill + 1)))
        lines, err = replay(build, env, journal)
        if lines is None:
            fault("the journal of kill %d does not replay: %s" % (kill + 1, err.strip()), folder)
        faces = pending_roll(killed)
        pending_rolls += faces is not None
        # Started again: the journal taken up (started anew), and a roll caught being settled played again.
        before = os.stat(journal).st_ino
        game.start(fresh=False)
        wait_for("the journal taken up after kill %d" % (kill + 1),
                 lambda: os.stat(journal).st_ino != before and
                 (faces is None or "\n# rolled %s\n" % faces in open(journal).read() or
                  whole_lines(open(journal).read()) != whole_lines(killed)), game, folder)
        resumed = whole_lines(open(journal).read())
        kept = whole_lines(killed)
        if resumed[:len(kept)] != kept:
            fault("after kill %d the journal taken up is not the killed one's lines" % (kill + 1), folder)
        after = resumed[len(kept):]
        if not after:
            again, err = replay(build, env, journal)
            if again is None or state(again[-1]) != state(lines[-1]):
                fault("after kill %d the journal taken up replays to another table" % (kill + 1), folder)
        elif faces is None or after[-1] != "roll " + faces or len(after) > 2:
            fault("after kill %d the journal gained lines of no roll played again: %s" % (kill + 1, after), folder)
    game.proc.send_signal(signal.SIGKILL)
    game.proc.wait()
    played = whole_lines(open(journal).read())
    print("kill_evening: seed %d, %d kills (%d in a roll being settled), each taken up to the table it left; "
          "the journal at the end: %d clicks, %d rolls" %
          (seed, kills, pending_rolls, sum(line.startswith("click") for line in played),
           sum(line.startswith("roll") for line in played)))
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
