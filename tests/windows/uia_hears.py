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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

import spoken_game  # noqa: E402
from spoken_game import Failure  # noqa: E402

NOTIFICATION = re.compile(r"^notification (\d+) (\d+) ([^:]*): (.*)$")
IMPORTANT_ALL, MOST_RECENT = "0", "3"


class Recording:
    """The stand-in's log, read as it grows."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        return spoken_game.log_lines(self.path)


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
            grid.append(spoken_game.read_cell(cell, names["Picture1(%d)" % cell], kanji))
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

    # UI Automation offers a cell's invoke pattern alone (Qt's bridge has no other action for
    # it): a Windows reader writes a note with the right click it makes where UI Automation
    # places the element, which gives the board the focus.
    notes_by_click = True

    def note(self, element):
        bounds = [line for line in self.run("bounds " + element) if line.startswith("bounds ")]
        x, y, width, height = map(int, re.findall(r"-?\d+", bounds[-1].split(": ", 1)[1]))
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                        "click", "3"], check=True)


def heard(line):
    """A logged line as the judge compares it, or None for what is not judged."""
    match = NOTIFICATION.match(line)
    if match:
        return "notification: " + match.group(4)
    if line.startswith("focus "):
        return line
    return None


def processing(step, raw):
    """The announcements that end or begin an attempt must come as ImportantAll, so that a
    quick next key never drops them; the others as MostRecent."""
    if step.told is None:
        return None
    text = step.told.pattern if isinstance(step.told, re.Pattern) else step.told
    lasting = (text in (spoken_game.SET_PROBLEM_MESSAGE, spoken_game.TENTH_MISS) or
               spoken_game.WORDS.form_pattern("solved", ".+", ".+").fullmatch(text) is not None)
    want = IMPORTANT_ALL if lasting else MOST_RECENT
    came = [NOTIFICATION.match(line).group(2) for line in raw if NOTIFICATION.match(line)]
    return None if came == [want] else "processing %s, expected %s" % (came, want)


def main():
    how = sys.argv[1]
    recording = Recording(os.environ["MINASERIA_UIA_LOG"])
    game = UiaGame(recording)
    # The element tree that a step's lookups log explains no failure.
    table = spoken_game.LogListener(recording.lines, heard, check=processing,
                                    shown=lambda line: not line.startswith(("element ", "end of")))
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
