#!/usr/bin/python3
"""A blind player's game on Windows, judged by what UI Automation is told: the table of
tests/lib/spoken_game.py, which Orca hears on Linux, played on the Windows build under Wine, with
the recording stand-in for uiautomationcore.dll (uia_standin.cpp) in the prefix. Each step must
have told UI Automation exactly this, in order: the focus moving to the element the step names
(by the element's name), and the game's announcement as a notification, word for word. Name
and text changes, which a reader speaks only for the focused element, are recorded but not
judged. The announcements that end or begin an attempt must come as ImportantAll, the others as
MostRecent.

    uia_hears.py keys|actions       (run by uia_hears.sh: DISPLAY, WINEPREFIX and the paths of
                                     the stand-in's log and uia_client.exe in the environment)
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

import spoken_game  # noqa: E402
from spoken_game import BoardEntered, Button, CursorMoved, Failure, Field  # noqa: E402
from spoken_game import PaletteEntered, PaletteMoved  # noqa: E402

NOTIFICATION = re.compile(r"^notification (\d+) (\d+) ([^:]*): (.*)$")
IMPORTANT_ALL, MOST_RECENT = "0", "3"


class Recording:
    """The stand-in's log, read as it grows."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, encoding="utf-8") as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []


class UiaGame:
    """The game's window as UI Automation shows it, through the stand-in's commands."""

    def __init__(self, recording):
        self.recording = recording
        self.command_file = os.path.join(os.path.dirname(recording.path), "uia-standin.command")
        self.client = os.environ["MINASERIA_UIA_CLIENT"]

    def run(self, *commands):
        """Carries out the commands in the program; returns the lines they logged."""
        before = len(self.recording.lines())
        with open(self.command_file, "w", encoding="utf-8") as file:
            file.write("\n".join(commands) + "\n")
        subprocess.run(["wine", self.client, "command"], check=True)
        logged = self.recording.lines()[before:]
        errors = [line for line in logged if line.startswith("error:")]
        if errors:
            raise Failure("the stand-in: " + "; ".join(errors))
        return logged

    def tree(self):
        """Every element: (automation id, name), depth first."""
        elements = []
        for line in self.run("tree"):
            if line.startswith("element "):
                _, _, element_id, *name = line.split(" ", 3)
                elements.append((element_id, name[0] if name else ""))
        return elements

    def name_of(self, window_name):
        for element_id, name in self.tree():
            if element_id.split(".")[-1] == window_name:
                return name
        raise Failure("no element %s" % window_name)

    def read_board(self):
        names = {element_id.split(".")[-1]: name for element_id, name in reversed(self.tree())}
        kanji = self.kanji(names)
        grid = []
        for cell in range(81):
            position, _, shows = names["Picture1(%d)" % cell].partition(" ")
            if position != "%d行%d列" % (cell // 9 + 1, cell % 9 + 1):
                raise Failure("cell %d is named %r" % (cell, names["Picture1(%d)" % cell]))
            grid.append(0 if shows == "空き" else kanji.index(shows) + 1)
        return grid

    def kanji(self, names=None):
        names = names or {element_id.split(".")[-1]: name for element_id, name in self.tree()}
        return [names["Picture2(%d)" % index] for index in range(9)]

    def message(self):
        return self.name_of("Label3")

    def button(self, name):
        for element_id, element_name in self.tree():
            if element_name == name and element_id.split(".")[-1].startswith("Command"):
                return element_id.split(".")[-1]
        raise Failure("no button named %r" % name)

    def cell(self, row, column):
        return "Picture1(%d)" % (row * 9 + column)

    def palette(self, index):
        return "Picture2(%d)" % index

    def press(self, element):
        self.press_all([element])

    def press_all(self, elements):
        self.run(*["invoke " + element for element in elements])


def heard(line):
    """A logged line as the judge compares it, or None for what is not judged."""
    match = NOTIFICATION.match(line)
    if match:
        return "notification: " + match.group(4)
    if line.startswith("focus "):
        return line
    return None


def expected(step):
    said = []
    focus = step.focus
    if isinstance(focus, (Button, Field)):
        said.append("focus " + focus.name)
    elif isinstance(focus, (BoardEntered, CursorMoved)):
        said.append("focus " + focus.cursor)
    elif isinstance(focus, (PaletteEntered, PaletteMoved)):
        said.append("focus " + focus.box)
    if step.told is not None:
        said.append(step.told if isinstance(step.told, re.Pattern) else
                    "notification: " + step.told)
    return said


def matches(wanted, lines):
    if len(wanted) != len(lines):
        return False
    for want, line in zip(wanted, lines):
        if isinstance(want, re.Pattern):
            if not (line.startswith("notification: ") and
                    want.fullmatch(line[len("notification: "):])):
                return False
        elif want != line:
            return False
    return True


def lasting(words):
    """Whether an announcement ends or begins an attempt, and so must never be dropped."""
    text = words.pattern if isinstance(words, re.Pattern) else words
    return (text == spoken_game.SET_PROBLEM_MESSAGE or spoken_game.TEN_MISSES_MESSAGE in text or
            "正解です" in text)


class UiaTable:
    """Takes the table's steps, each when UI Automation has been told what the one before
    made it tell."""

    def __init__(self, recording):
        self.recording = recording
        self.taken = []  # (step, the raw lines logged during it)

    def take(self, step):
        start = len(self.recording.lines())
        step.move()
        wanted = expected(step) if step.judged else None
        until = "notification: " + step.until if step.until else None
        end = time.monotonic() + 30
        while time.monotonic() < end:
            judged = [line for line in map(heard, self.recording.lines()[start:]) if line]
            if wanted is not None and matches(wanted, judged):
                break
            if until is not None and until in judged:
                break
            time.sleep(0.1)
        self.wait_for_quiet()
        self.taken.append((step, start))
        return step

    def wait_for_quiet(self, quiet=0.5, timeout=10):
        end = time.monotonic() + timeout
        count = -1
        while time.monotonic() < end:
            now = len([line for line in self.recording.lines() if heard(line)])
            if now == count:
                return
            count = now
            time.sleep(quiet)

    def judge(self):
        """Prints every step with what it told; returns the number of steps that told otherwise."""
        lines = self.recording.lines()
        bounds = [start for _, start in self.taken[1:]] + [len(lines)]
        failures = 0
        for (step, start), end in zip(self.taken, bounds):
            raw = lines[start:end]
            told = [line for line in map(heard, raw) if line]
            if not step.judged:
                print("   %s: %s" % (step.name, " / ".join(told[-1:])))
                continue
            wanted = expected(step)
            problem = None
            if not matches(wanted, told):
                shown = [w.pattern if isinstance(w, re.Pattern) else w for w in wanted]
                problem = "expected %r" % shown
            elif step.told is not None:
                processing = [NOTIFICATION.match(line).group(2) for line in raw
                              if NOTIFICATION.match(line)]
                want = IMPORTANT_ALL if lasting(step.told) else MOST_RECENT
                if processing != [want]:
                    problem = "processing %s, expected %s" % (processing, want)
            if problem is None:
                print("ok: %s: %s" % (step.name, " / ".join(told)))
            else:
                failures += 1
                logged = [line for line in raw if not line.startswith(("element ", "end of"))]
                print("FAIL: %s: told %r, %s\n  all it logged: %r" % (step.name, told, problem,
                                                                      logged))
        return failures


def main():
    how = sys.argv[1]
    recording = Recording(os.environ["MINASERIA_UIA_LOG"])
    game = UiaGame(recording)
    table = UiaTable(recording)
    {"keys": spoken_game.play_by_keys, "actions": spoken_game.play_by_actions}[how](game,
                                                                                   table.take)
    failures = table.judge()
    if failures:
        raise Failure("%d steps told otherwise" % failures)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
