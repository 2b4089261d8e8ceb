#!/usr/bin/env python3
"""Checks that every #include of the game's folders points down the layers, never up.

platform < model < display < betting < settlement < shell < runner < {odds, session} < {sim, tools}
< app < {tests, bench}.
A file may include headers of its own layer and of the layers below it. The platform includes no game
layer at all, and no file of the platform is exempt; the application (app/) wires the layers below it into
the window. The game's own library (model to shell) sees the platform only through platform/platform.h.

Usage: check_includes.py [REPO]   (prints each edge that runs the wrong way; exit status 1 if any)
"""
import pathlib
import re
import subprocess
import sys

RANKS = {
    "platform": 0,
    "model": 1,
    "display": 2,
    "betting": 3,
    "settlement": 4,
    "shell": 5,
    "runner": 5.5,
    "odds": 6,
    "session": 6,
    "sim": 7,
    "tools": 7,
    "bench": 9,
    "app": 8,
    "tests": 9,
}
GAME_LAYERS = {"model", "display", "betting", "settlement", "shell"}  # the Qt-free game library
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def problems(repo):
    files = subprocess.run(["git", "-C", str(repo), "ls-files", "--cached", "--others", "--exclude-standard",
                            "*.cpp", "*.h"], check=True, capture_output=True, text=True).stdout.split()
    for name in files:
        path = pathlib.PurePosixPath(name)
        layer = path.parts[0]
        if layer not in RANKS:
            continue
        text = (repo / name).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            other = target.split("/")[0]
            if "/" not in target or other not in RANKS:
                continue  # beside the file, or not one of the game's folders
            if RANKS[other] > RANKS[layer]:
                yield f"{name}:{number}: {layer} includes {target}, a layer above it"
            elif layer == "platform" and other != "platform":
                yield f"{name}:{number}: the platform includes {target} of the game"
            elif layer in GAME_LAYERS and other == "platform" and target != "platform/platform.h":
                yield f"{name}:{number}: {layer} includes {target}; the game sees only platform/platform.h"


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(problems(repo))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) run the wrong way")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
