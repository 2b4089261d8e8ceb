#!/usr/bin/env python3
"""Lists the writable data of the core libraries (symbols in .data, .bss, .tdata and .tbss; constant
tables in .data.rel.ro are not writable) and fails on any that scripts/writable_data_allowed.txt does not
list with its reason: what a table is must live in its Table, never in a global of its own.

Usage: check_writable_data.py BUILD_DIR   (exit status 1 if an unlisted symbol is found)
"""
import pathlib
import subprocess
import sys

LIBRARIES = ["libzandek_game.a", "libzandek_odds.a", "libzandek_session.a"]
WRITABLE = (".data", ".bss", ".tdata", ".tbss")


def allowed(repo):
    names = {}
    for line in (repo / "scripts" / "writable_data_allowed.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, sep, reason = line.partition(" -- ")
        if not sep or not reason.strip():
            sys.exit("writable_data_allowed.txt: no reason given for " + line)
        names[name.strip()] = reason.strip()
    return names


def writable(library):
    out = subprocess.run(["nm", "-C", "--defined-only", "-f", "sysv", str(library)], check=True,
                         capture_output=True, text=True).stdout
    found = set()
    for line in out.splitlines():
        fields = [f.strip() for f in line.split("|")]
        if len(fields) < 7:
            continue
        name, section = fields[0], fields[6]
        if section.startswith(".data.rel.ro"):
            continue
        if name.startswith("DW.ref."):
            continue  # the compiler's references for exception handling, never written by the game
        if any(section == s or section.startswith(s + ".") for s in WRITABLE):
            found.add((section, name))
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    repo = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1])
    names = allowed(repo)
    bad = 0
    for library in LIBRARIES:
        path = build / library
        if not path.exists():
            sys.exit("no " + str(path))
        for section, name in sorted(writable(path)):
            if name not in names:
                print(f"{library}: {section} {name}: writable data not in scripts/writable_data_allowed.txt")
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
