#!/usr/bin/python3
"""A blind player's game judged by the AT-SPI events themselves, with no screen reader: the table
of tests/lib/spoken_game.py, which Orca hears, played by keys (xdotool) or by AT-SPI actions.
Each step must have sent exactly this, in order: the focus moving to the element the step names
(by the element's name), and the game's announcement, word for word: Qt's announcement from
Qt 6.8 on, before it a notification that shows (atspi_events.py records them all). Quicker than Orca, so the sanitizer build runs it too.

    atspi_hears.py keys|actions APPLICATION_NAME     (run by atspi_session.sh)

Before the table: the window is found by its caption and the focus starts in the problem field.
After it: the fields read, through AT-SPI's text interface, what the solved attempt left in
them, no miss and the stopped clock's blank.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

import spoken_game  # noqa: E402
from atspi_game import Failure, GameWindow, run, wait_for  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


class Recorder:
    """atspi_events.py in a process of its own, and the lines it has logged."""

    def __init__(self, folder, application):
        self.path = os.path.join(folder, "atspi-events.log")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "atspi_events.py"), self.path, application])

    def wait_until_ready(self):
        wait_for(lambda: self.lines()[:1] == ["ready"] or self.process.poll() is not None,
                 "the event recorder", timeout=30)
        if self.process.poll() is not None:
            raise Failure("the event recorder ended with status %d" % self.process.returncode)

    def lines(self):
        return spoken_game.log_lines(self.path)

    def stop(self):
        self.process.terminate()
        self.process.wait()


def heard(line):
    return line if line.startswith(("focus ", "notification: ")) else None


def focus_lines(focus):
    """Qt's bridge gives the focus to the board and to the palette before the box under their
    cursor."""
    if isinstance(focus, spoken_game.BoardEntered):
        return ["focus " + spoken_game.BOARD] + spoken_game.focus_lines(focus)
    if isinstance(focus, spoken_game.PaletteEntered):
        return ["focus " + spoken_game.PALETTE] + spoken_game.focus_lines(focus)
    return spoken_game.focus_lines(focus)


def main():
    how, application = sys.argv[1], sys.argv[2]
    game = GameWindow(application)
    with tempfile.TemporaryDirectory(prefix="atspi-hears-") as folder:
        recorder = Recorder(folder, application)
        try:
            recorder.wait_until_ready()
            subprocess.run(["xdotool", "windowfocus", "--sync", os.environ["WINDOW_ID"]],
                           check=True)
            wait_for(lambda: "focus " + spoken_game.PROBLEM_FIELD in recorder.lines(),
                     "the focus in the problem field at start")
            print("ok: the focus starts in the problem field")
            # The program sends a move's events at once, and the recorder logs them as they
            # come: a short quiet ends a step. What the window's activation sends is over before
            # the first step.
            table = spoken_game.LogListener(recorder.lines, heard, focus_lines, quiet=0.25)
            table.wait_for_quiet()
            {"keys": spoken_game.play_by_keys,
             "actions": spoken_game.play_by_actions}[how](game, table.take)
        finally:
            recorder.stop()
        failures = table.judge()
    for field, value in ((spoken_game.MISS_FIELD, "0"), (spoken_game.TIME_FIELD, "")):
        if game.field_value(field) != value:
            failures += 1
            print("FAIL: the field %s reads %r, not %r" % (field, game.field_value(field), value))
    if failures:
        raise Failure("%d checks failed" % failures)


if __name__ == "__main__":
    run(main)
