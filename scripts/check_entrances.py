#!/usr/bin/env python3
"""Checks that the game's rules are entered only through the one executor (shell/execute.cpp).

HandleTableClick, HandleRackDoubleClick, HandleMenuCommand and RollDice are named only where they are
declared or defined, by the executor, by HandleMenuCommand's own Roll item (the menu command the executor
carried out rolls the dice) and by the tests. Every other input is a command given to CarryOut.

Usage: check_entrances.py [REPO]   (prints each place that names one; exit status 1 if any)
"""
import pathlib
import re
import subprocess
import sys

ENTRANCES = re.compile(r"\b(HandleTableClick|HandleRackDoubleClick|HandleMenuCommand|RollDice)\b")
# Each file that may name an entrance, with why.
ALLOWED = {
    "shell/execute.cpp": "the executor",
    "betting/betting.h": "declares HandleTableClick and HandleRackDoubleClick",
    "betting/bet_entry.cpp": "defines HandleTableClick and HandleRackDoubleClick",
    "settlement/settlement.h": "declares RollDice",
    "settlement/roll.cpp": "defines RollDice",
    "shell/shell.h": "declares HandleMenuCommand",
    "shell/menu_commands.cpp": "defines HandleMenuCommand, whose Roll item rolls the dice",
}


def code_of(line):
    """The line without its // comment and without string literals."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    at = line.find("//")
    return line if at < 0 else line[:at]


def problems(repo):
    files = subprocess.run(["git", "-C", str(repo), "ls-files", "--cached", "--others", "--exclude-standard",
                            "*.cpp", "*.h"], check=True, capture_output=True, text=True).stdout.split()
    for name in files:
        if name.startswith("tests/") or name in ALLOWED:
            continue
        text = (repo / name).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = ENTRANCES.search(code_of(line))
            if match:
                yield f"{name}:{number}: names {match.group(1)}; give the executor a command (CarryOut) instead"


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(problems(repo))
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
