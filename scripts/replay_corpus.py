#!/usr/bin/env python3
"""Writes seeded random zandek-sim replay scripts, and compares their output with a saved run.

  replay_corpus.py make DIR [COUNT] [LINES]   write COUNT scripts of about LINES lines into DIR
  replay_corpus.py run SIM DIR OUT            replay every script of DIR with SIM, outputs into OUT
  replay_corpus.py same A B                   exit 1 unless the two output folders are byte-identical

Used to show that a change of the code's arrangement leaves the game's behaviour as it was.
"""
import filecmp
import os
import random
import subprocess
import sys

BET_ITEMS = list(range(17, 28)) + list(range(30, 34)) + list(range(36, 45)) + list(range(47, 60))
AMOUNTS = ["", "0", "1", "2", "5", "6", "7", "10", "12", "25", "30", "99", "100", "250", "999", "$5", "1000000",
           "x", "-5", "2147483648", "5.5"]


def script_lines(rng, count):
    lines = []
    if rng.random() < 0.5:
        lines.append("config cash=%d minimum=%d odds=%d working=%d" %
                     (rng.choice([100, 500, 1000, 5000]), rng.choice([1, 1, 5, 25]), rng.choice([0, 1, 2, 3]),
                      rng.choice([0, 1])))
        lines.append("menu 1")
    while len(lines) < count:
        r = rng.random()
        if r < 0.30:
            # the rack: chips and RESET, then a click on the table
            lines.append("click %d %d" % (rng.randrange(0, 640), rng.randrange(415, 480)))
        elif r < 0.55:
            lines.append("click %d %d" % (rng.randrange(0, 640), rng.randrange(0, 415)))
        elif r < 0.75:
            lines.append("roll %d %d" % (rng.randrange(1, 7), rng.randrange(1, 7)))
        elif r < 0.88:
            item = rng.choice(BET_ITEMS)
            words = ["menu", str(item), "amount=" + rng.choice(AMOUNTS)]
            if rng.random() < 0.2:
                words.append("takeback")
            lines.append(" ".join(w for w in words if w != "amount="))
        elif r < 0.93:
            lines.append("winner " + rng.choice(["parlay", "same", "takedown"]))
        elif r < 0.97:
            lines.append("menu " + str(rng.choice([11, 12, 13, 14])))
        elif r < 0.985:
            lines.append("menu 1")
        else:
            lines.append("config cash=%d working=%d odds=%d" % (rng.choice([200, 1000, 3000]), rng.choice([0, 1]),
                                                                 rng.choice([1, 2, 3])))
    return lines


def make(folder, count=300, lines=3000):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        rng = random.Random(i)
        with open(os.path.join(folder, "s%03d.txt" % i), "w") as f:
            f.write("\n".join(script_lines(rng, rng.randrange(lines // 2, lines * 3 // 2))) + "\n")


def run(sim, folder, out):
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(out, name + ".out"), "wb") as f:
            rc = subprocess.run([sim, "replay", "--seed", "7", os.path.join(folder, name)], stdout=f,
                                stderr=subprocess.STDOUT).returncode
            f.write(b"exit %d\n" % rc)


def same(a, b):
    names = sorted(os.listdir(a))
    _, mismatch, errors = filecmp.cmpfiles(a, b, names, shallow=False)
    for n in mismatch + errors:
        print("differs:", n)
    print("%d outputs compared, %d differ" % (len(names), len(mismatch) + len(errors)))
    return 1 if mismatch or errors or sorted(os.listdir(b)) != names else 0


if __name__ == "__main__":
    cmd = sys.argv[1] if len(sys.argv) > 1 else ""
    if cmd == "make":
        make(sys.argv[2], *(int(x) for x in sys.argv[3:5]))
    elif cmd == "run":
        run(*sys.argv[2:5])
    elif cmd == "same":
        sys.exit(same(*sys.argv[2:4]))
    else:
        print(__doc__)
        sys.exit(2)
