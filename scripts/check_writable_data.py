#!/usr/bin/env python3
"""Lists the writable data of the game's libraries and programs (symbols in .data, .bss, .tdata and .tbss;
constant tables in .data.rel.ro are not writable) and fails on any that scripts/writable_data_allowed.txt
does not list with its reason: what a table is must live in its Table, and what the window keeps in the
window's owner, never in a global of its own.

An entry names a symbol as nm -C prints it, anywhere, or "[FILE] symbol" for the one of that source file;
one ending in "*" names every symbol that starts so (the data a library's header puts into our objects).
The libraries of the Qt window and its platform are checked when they were built.

Usage: check_writable_data.py BUILD_DIR   (exit status 1 if an unlisted symbol is found)
"""
import pathlib
import subprocess
import sys

LIBRARIES = ["libzandek_game.a", "libzandek_runner.a", "libzandek_odds.a", "libzandek_session.a", "libzandek_sim_lib.a",
             "libzandek_headless.a", "libzandek_platform_common.a"]
# Built only with Qt's development files: the Qt platform, the window's modules (app/), its main.
QT_LIBRARIES = ["libzandek_qtplatform.a", "libzandek_tone.a", "libzandek_desktop_session.a",
                "CMakeFiles/zandek.dir/app/main.cpp.o"]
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
    out = subprocess.run(["nm", "-A", "-C", "--defined-only", "-f", "sysv", str(library)], check=True,
                         capture_output=True, text=True).stdout
    found = set()
    for line in out.splitlines():
        fields = [f.strip() for f in line.split("|")]
        if len(fields) < 7:
            continue
        # "library.a:member.cpp.o:name" (an archive) or "file.cpp.o:name" (an object)
        where, name = fields[0], fields[0]
        for part in where.split(":"):
            if part.endswith(".o"):
                name = where[where.index(part) + len(part) + 1:]
                source = part[:-2].rsplit("/", 1)[-1]
                break
        else:
            source = ""
        section = fields[6]
        if section.startswith(".data.rel.ro"):
            continue
        if name.startswith("DW.ref."):
            continue  # the compiler's references for exception handling, never written by the game
        if any(section == s or section.startswith(s + ".") for s in WRITABLE):
            found.add((section, source, name))
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    repo = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1])
    names = allowed(repo)
    bad = 0
    for library in LIBRARIES + QT_LIBRARIES:
        path = build / library
        if not path.exists():
            if library in QT_LIBRARIES:
                continue
            sys.exit("no " + str(path))
        for section, source, name in sorted(writable(path)):
            prefixes = [n[:-1] for n in names if n.endswith("*")]
            if name not in names and f"[{source}] {name}" not in names and not any(
                    name.startswith(p) for p in prefixes):
                print(f"{library}: {section} [{source}] {name}: writable data not in scripts/writable_data_allowed.txt")
                bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
