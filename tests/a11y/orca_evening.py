#!/usr/bin/env python3
"""An evening at the table with keys alone, heard through Debian's screen reader, Orca.

Plays as a blind player does: the Action menu's items and Help's links read, chips into the hand, a bet
on the Pass Line, a take-back, a click the table refuses, rolls with Space until the line wins, the winner
dialog answered with Enter, a bet made through a menu's bet dialog, History walked line by line and closed,
the player's three questions (B, M, L), and an autoplay at the Watch pace stopped with Escape. What Orca
spoke is read from its debug log. It fails when a landed roll's dice, a bet with the cash left, a dialog's
text or the focused bet area after a dialog is not spoken, when dice that did not land are, when a menu
item's shortcut is read as its name, a switch is not told checked or not, or a link of Help is not told.

Usage: orca_evening.py ZANDEK [ROLLS]   (exit 77 where a package it needs is missing: the test is skipped)
With ROLLS, it rolls that many times on a $5 Pass Line bet instead (a long run), checking every roll.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_session  # noqa: E402
from orca_session import Failed, WaitFor  # noqa: E402

INI = "[Zandek!]\nCash=1000\nOdds=2\nMinimum=1\nWorking=0\nSound=0\n"
WORDS = {2: "two", 3: "three", 4: "four", 5: "five", 6: "six", 7: "seven", 8: "eight", 9: "nine", 10: "ten",
         11: "eleven", 12: "twelve"}
ROLLED = re.compile(r"Rolled (\d) and (\d), (\w+)\.")


class Ear:
    """What Orca has said since the last step, and waits for a line to be said."""

    def __init__(self, session):
        self.session = session
        self.heard = []  # everything, in order

    def Step(self, *keys):
        self.mark = len(self.session.Spoken())
        self.session.Type(*keys)

    def Since(self):
        return self.session.Spoken()[self.mark:]

    def Wait(self, what, test):
        def found():
            for line in self.Since():
                if test(line):
                    return line
            return None
        try:
            return WaitFor(what, found)
        except Failed:
            raise Failed("Orca never said %s; it said: %r" % (what, self.Since()))

    def WaitSaid(self, text):
        return self.Wait(repr(text), lambda line: text in line)


def OpenMenu(ear, key, first):
    """A menu, once it is open (its first item spoken): a key typed before its popup stands would go to the
    table. On a loaded machine Orca has once not told the menu at all; then it is closed (Escape does nothing
    on the table) and opened once more, as a player who hears nothing would."""
    ear.Step(key)
    try:
        return WaitFor("the menu", lambda: next((l for l in ear.Since() if l.startswith(first)), None), deadline=30)
    except Failed:
        ear.Step("Escape", key)
        return ear.Wait(repr(first), lambda l: l.startswith(first))


def OpenGameMenu(ear):
    OpenMenu(ear, "alt+g", "New")


def MenusAndHelp(ear):
    """The Action menu read as a player hears it: Roll by its name (its mouse button as its shortcut, never
    in the name), the switches checked or not whether or not their mark shows. Then Help's links under Tab,
    Enter following one, Back, and Escape back to the table."""
    roll = OpenMenu(ear, "alt+a", "Roll")
    if "Btn" in roll or not re.match(r"Roll\b", roll):
        raise Failed("the Roll item's shortcut was read as its name: %r" % roll)
    ear.Step("Down")
    ear.WaitSaid("All Bets Off check box not checked")
    ear.Step("Down", "Down")
    ear.WaitSaid("Bets Work on Come check box not checked")
    ear.Step("Return")
    ear.Wait("the table after the menu", lambda l: l.startswith("Pass Line"))
    OpenMenu(ear, "alt+a", "Roll")
    ear.Step("Down", "Down", "Down")
    ear.WaitSaid("Bets Work on Come check box checked")
    ear.Step("Return")  # off again, as the evening plays it
    ear.Wait("the table after the menu", lambda l: l.startswith("Pass Line"))

    ear.Step("F1")
    ear.WaitSaid("ZANDEK! Help")
    ear.Step("Tab")  # from the buttons into the page
    ear.WaitSaid("ZANDEK! is a craps table for one player.")
    ear.Step("Tab")
    ear.WaitSaid("What craps is, link")
    ear.Step("Tab")
    ear.WaitSaid("Playing at this table, link")
    ear.Step("shift+Tab")
    ear.WaitSaid("What craps is, link")
    ear.Step("Return")
    ear.WaitSaid("What craps is, page")
    ear.Step("alt+Left")
    ear.WaitSaid("ZANDEK! Help, page")
    ear.Step("Escape")
    ear.Wait("the focused area after Help", lambda l: l.startswith("Pass Line"))


def CheckRoll(line, point):
    """The landed dice make sense with the point, and the point moves as the dice say."""
    m = ROLLED.search(line)
    d1, d2, word = int(m.group(1)), int(m.group(2)), m.group(3)
    total = d1 + d2
    if not (1 <= d1 <= 6 and 1 <= d2 <= 6) or WORDS[total] != word:
        raise Failed("dice spoken wrong: %r" % line)
    if point == 0 and total in (4, 5, 6, 8, 9, 10):
        if "Point is " + WORDS[total] not in line:
            raise Failed("a %d on the come-out set no point: %r" % (total, line))
        return total
    if point != 0 and total in (7, point):
        if "Point off" not in line:
            raise Failed("a %d with the point on %d kept the point: %r" % (total, point, line))
        return 0
    if "Point" in line:
        raise Failed("the point moved on a %d: %r" % (total, line))
    return point


DICE = re.compile(r"(?:Rolled|Dice:) (\d) and (\d)")


def Roll(ear, point, landed):
    """Space: one roll, spoken once it has landed. On the way no dice are spoken but the ones that
    landed last (`landed`, read again with the table after a dialog) or this roll's."""
    ear.Step("space")
    line = ear.Wait("a landed roll", lambda l: ROLLED.search(l) is not None or "A Winner on" in l)
    if "A Winner on" in line:
        ear.Wait("the winner dialog's choices and their count", lambda l: "3 choices:" in l)
        ear.Wait("the chosen answer's place", lambda l: re.match(r"[123] of 3", l) is not None)
        line = " ".join(l for l in ear.Since() if "You Rolled" in l or "A Winner on" in l or "choices" in l)
    rolled = [l for l in ear.Since() if ROLLED.search(l)]
    if len(rolled) > 1:
        raise Failed("more than one roll spoken for one Space: %r" % rolled)
    now = tuple(int(d) for d in ROLLED.search(rolled[0]).groups()[:2]) if rolled else None
    for said in ear.Since():
        for dice in DICE.findall(said):
            if tuple(int(d) for d in dice) not in (landed, now):
                raise Failed("dice that did not land were spoken: %r" % said)
    return line


def Landed(line):
    return tuple(int(d) for d in ROLLED.search(line).groups()[:2])


def Evening(session):
    ear = Ear(session)
    ear.mark = 0
    # At start-up the table and the bet area the keyboard stands on are told.
    ear.Wait("the table", lambda l: "Craps table" in l)
    ear.WaitSaid("Pass Line")
    ear.WaitSaid("Cash $1000.")
    MenusAndHelp(ear)

    ear.Step("2")
    ear.WaitSaid("$25 in hand.")
    ear.Step("Return")
    ear.WaitSaid("Pass Line $25. Cash $975.")
    # A take-back: the hand emptied (the rack's reset), Enter on the bet.
    ear.Step("BackSpace")
    ear.WaitSaid("Nothing in hand.")
    ear.Step("Return")
    ear.WaitSaid("Took back Pass Line $25. Cash $1000.")
    # A click the table refuses says why: Enter on the empty Field with nothing in hand.
    ear.Step("Up")
    ear.Wait("the Field", lambda l: l.startswith("Field"))
    ear.Step("Return")
    ear.WaitSaid("Field: no bet to take back")
    ear.Step("Down")
    ear.Wait("the Pass Line", lambda l: l.startswith("Pass Line"))
    ear.Step("2")
    ear.WaitSaid("$25 in hand.")
    ear.Step("Return")
    ear.WaitSaid("Pass Line $25. Cash $975.")

    # The player's questions.
    ear.Step("b")
    ear.WaitSaid("Pass Line $25.")
    ear.Step("m")
    ear.WaitSaid("Cash $975. $25 in hand. Total bet $25. Point off.")

    # Rolls until the Pass Line wins; a lost line is bet again with Enter.
    point, cash, landed = 0, 975, None
    for roll in range(1, 80):
        line = Roll(ear, point, landed)
        if "You Rolled" in line:
            # The winner dialog: its title, its whole text and its choices with their count.
            m = re.search(r"You Rolled (\d+), Bet \$25 And Won \$25!", line)
            if m is None or "A Winner on Pass Line" not in line:
                raise Failed("the winner dialog's title or text was not spoken: %r" % line)
            total = int(m.group(1))
            if not (total in (7, 11) if point == 0 else total == point):
                raise Failed("a winner dialog after a %d with point %d" % (total, point))
            ear.Step("Return")
            # Its roll, landed, then the bet area the keyboard stands on again.
            line = ear.Wait("the winning roll", lambda l: ROLLED.search(l) is not None)
            if int(ROLLED.search(line).group(1)) + int(ROLLED.search(line).group(2)) != total:
                raise Failed("the roll spoken after the winner dialog is not its roll: %r" % line)
            if "Pass Line won $25" not in line or "Cash $%d." % (cash + 25) not in line:
                raise Failed("the win or the cash was not spoken: %r" % line)
            ear.Wait("the Pass Line told again after the dialog", lambda l: l.startswith("Pass Line"))
            break
        point = CheckRoll(line, point)
        landed = Landed(line)
        if "Pass Line lost $25" in line:
            ear.Step("Return")
            cash -= 25
            ear.WaitSaid("Pass Line $25. Cash $%d." % cash)
    else:
        raise Failed("the Pass Line never won")

    # A bet through a menu's bet dialog: Hardways, its first item (the Hard Four), $5 typed, Enter.
    ear.Step("alt+h")
    ear.WaitSaid("Four")
    ear.Step("Return")
    dialog = ear.Wait("the bet dialog's words", lambda l: "Hard Four" in l and "." in l and "Amount" in l)
    ear.Step("ctrl+a", "5", "Return")
    ear.Wait("the Hard Four bet with the cash", lambda l: "Hard Four $5. Cash $" in l)
    ear.Wait("the focused area after the dialog", lambda l: l.startswith("Pass Line"))

    # History, opened from the Game menu and closed with Escape: the focused area is told again.
    # It is read line by line: the totals first, the chart in a sentence, then each roll with its whole line.
    OpenGameMenu(ear)
    ear.Step("h")
    ear.Wait("History's first line", lambda l: re.match(r"Rolls \d+, won \$\d+, lost \$\d+, net", l))
    ear.Step("Down", "Down")
    ear.Wait("the chart in a sentence", lambda l: re.match(r"Cash plus bets went from \$1000 to \$\d+ over \d+ rolls?", l))
    ear.Step("Down")
    ear.Wait("the newest roll in full", lambda l: re.match(r"Roll \d+: .*Pass Line won \$25", l))
    ear.Step("Escape")
    ear.Wait("the focused area after History", lambda l: l.startswith("Pass Line"))
    ear.Step("l")
    ear.Wait("the last roll again", lambda l: "Pass Line won $25" in l)
    # An autoplay at the Watch pace, stopped with Escape once a roll is spoken: its end is told with its net.
    OpenGameMenu(ear)
    ear.Step("u")
    ear.WaitSaid("Autoplay")
    ear.Step("alt+p", "Home")
    ear.WaitSaid("Watch")
    ear.Step("Return")
    ear.Wait("a roll of the autoplay", lambda l: ROLLED.search(l) is not None)
    ear.Step("Escape")
    ear.Wait("the autoplay's end with its net", lambda l: re.search(r"Autoplay ended after \d+ rolls?, net -?\$\d+", l))
    print("dialog spoken as: " + dialog)


def LongRun(session, rolls):
    """ROLLS rolls on a $5 Pass Line bet kept up: each roll's landed dice, and the cash when it changed."""
    ear = Ear(session)
    ear.mark = 0
    ear.WaitSaid("Cash $1000.")
    ear.Step("5")
    ear.WaitSaid("$5 in hand.")
    ear.Step("Return")
    ear.WaitSaid("Pass Line $5. Cash $995.")
    point, spoken, landed = 0, 0, None
    for roll in range(rolls):
        line = Roll(ear, point, landed)
        if "You Rolled" in line:
            ear.Step("Return")
            line = ear.Wait("the winning roll", lambda l: ROLLED.search(l) is not None)
            if "Cash $" not in line:
                raise Failed("a won roll without its cash: %r" % line)
            ear.Wait("the Pass Line told again after the dialog", lambda l: l.startswith("Pass Line"))
        point = CheckRoll(line, point)
        landed = Landed(line)
        spoken += 1
        if "lost $5" in line:
            ear.Step("Return")
            ear.Wait("the bet again", lambda l: "Pass Line $5. Cash $" in l)
        print("roll %d: %s" % (roll + 1, line))
    print("%d rolls, each spoken with its landed dice" % spoken)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    missing = orca_session.Missing()
    if missing:
        orca_session.skip(missing)
    session = orca_session.Session(os.path.abspath(sys.argv[1]), INI)
    try:
        session.Start()
        if len(sys.argv) == 3:
            LongRun(session, int(sys.argv[2]))
        else:
            Evening(session)
        print("the evening was played with keys and heard through Orca")
        return 0
    except Failed as e:
        print("FAILED: " + str(e))
        tail = session.Spoken()[-40:]
        print("Orca's last words:\n  " + "\n  ".join(tail))
        return 1
    finally:
        session.End()


if __name__ == "__main__":
    sys.exit(main())
