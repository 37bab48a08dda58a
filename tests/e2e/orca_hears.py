#!/usr/bin/python3
"""A blind player's game, judged by what Orca says: every change that a sighted player sees is
spoken once, in the game's words, after the key's echo; moving the cursor speaks only the cell.

    orca_hears.py keys APPLICATION_NAME      the whole game by keys alone (xdotool)
    orca_hears.py actions APPLICATION_NAME   the same moves by AT-SPI actions alone

Runs inside atspi_session.sh (DISPLAY, WINDOW_ID and the session's buses in the environment).
Orca starts once the window has the focus. The steps are the table of tests/lib/spoken_game.py,
which the Windows build's UI Automation run plays too; here each becomes the exact list of what
Orca says for it: its key echo ("tab", "space", "left shift" for Shift+Tab, "left shift" and
"space" for Shift+Space, the digit, "m", the zoom keys' modifiers; arrows have none), its own
reading of what takes the focus, and the game's announcement. Only filling the board by actions
on the way to its last cell is not judged. The board is read through
AT-SPI, which only reads and never speaks.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

import spoken_game  # noqa: E402
from atspi_game import Failure, GameWindow, run  # noqa: E402
from orca_log import ORCA_VERSION, Listening, Orca, orca_says  # noqa: E402
from spoken_game import BoardEntered, Button, CursorMoved, Field  # noqa: E402
from spoken_game import PaletteEntered, PaletteMoved  # noqa: E402

# Where Orca 48 words it otherwise than Orca 43: a button's role; the zoom keys' echo, which
# adds the key to its modifiers; a table entered in a full row's reading, which names neither
# the table nor its size; a grouping's role, the game's announcements and a name that changed
# under the focus, which it reads again, with no full stop after them.
ORCA_48 = ORCA_VERSION >= 48

# What Orca echoes for a key: its modifiers by name and a letter's name, but no arrow, and of the
# zoom keys and Shift+Tab only their modifiers (plus is Shift and = on the X server's US
# keyboard), and on Orca 48 the zoom key too.
ECHOES = {"Tab": ["tab"], "shift+Tab": ["left shift"], "space": ["space"],
          "shift+space": ["left shift", "space"], "m": ["m"],
          "ctrl+plus": ["left control", "left shift"] + (["+"] if ORCA_48 else []),
          "ctrl+0": ["left control"] + (["0"] if ORCA_48 else [])}


def echo(key):
    if key.name in ECHOES:
        return list(ECHOES[key.name])
    return [key.name] if key.name.isdigit() else []


def button(name):
    return [name + (" button." if ORCA_48 else " push button.")]


def field(name):
    """What Orca reads when a field takes the focus: its name and role, and around them, as the
    field's events happen to fall, its value and the selected text, which Orca shortens at
    times. The time field's value changes every second."""
    value = r"[ 0-9:]*\.?"
    return [re.compile(r"(%s\n)?%s text\.(\n%s ?(selected\.)?)?" % (value, name, value))]


def reading(focus):
    """Orca's reading of what takes the focus: a table entered is named with its size and its
    row read (its "speak full row" setting), as is a row the cursor enters; within a row, only
    the cell."""
    if isinstance(focus, Button):
        return button(focus.name)
    if isinstance(focus, Field):
        return field(focus.name)
    if isinstance(focus, BoardEntered):
        table = [] if ORCA_48 else [orca_says(spoken_game.BOARD), "table with 9 rows 9 columns"]
        return table + [orca_says(name) for name in focus.row]
    if isinstance(focus, CursorMoved):
        return [orca_says(name) for name in focus.row or [focus.cursor]]
    if isinstance(focus, PaletteEntered):
        return [spoken_game.PALETTE + (" panel" if ORCA_48 else " panel.")] + button(focus.box)
    if isinstance(focus, PaletteMoved):
        return button(focus.box)
    return []


def told(words):
    if words is None:
        return []
    if isinstance(words, re.Pattern) or ORCA_48:
        return [words]
    return [orca_says(words)]


def renamed(name):
    """Orca 48 reads the focus again when its name changes."""
    return [orca_says(name)] if name is not None and ORCA_48 else []


class OrcaTable:
    """Takes the table's steps while Orca listens. What a step's focus makes Orca read is fixed
    when it is taken; its announcement may still be made exact afterwards (the solving time)."""

    def __init__(self, listening):
        self.listening = listening
        self.taken = []

    def take(self, step):
        heard_before = echo(step.key) if step.key else []
        heard_before += reading(step.focus) if step.focus else []
        heard_before += renamed(step.renamed)
        says = heard_before + told(step.told) if step.judged else None
        until = told(step.until)[0] if step.until else None
        orca_step = self.listening.take(step.name, step.move, says, until=until)
        self.taken.append((step, orca_step, heard_before))
        return step

    def settle(self):
        """Each judged step says, at last, its announcement as it now stands."""
        for step, orca_step, heard_before in self.taken:
            if step.judged:
                orca_step.says = heard_before + told(step.told)


def main():
    how, application = sys.argv[1], sys.argv[2]
    game = GameWindow(application)
    subprocess.run(["xdotool", "windowfocus", "--sync", os.environ["WINDOW_ID"]], check=True)
    orca = Orca()
    try:
        steps = Listening(orca)
        # Orca is ready once it has read the window and the focused field.
        started = []
        field = spoken_game.PROBLEM_FIELD
        steps.take("Orca starts", lambda: started.append(orca.wait_for(
            lambda spoken: any(words.startswith(field) for _, words in spoken), 60)), None)
        if not started[0]:
            status = orca.exit_status()
            raise Failure("Orca never started: it read no focused field (%s). What Orca "
                          "printed:\n%s" % ("still running after 60 s" if status is None else
                                           "it exited with status %d" % status,
                                           orca.printed() or "(nothing)"))
        table = OrcaTable(steps)
        {"keys": spoken_game.play_by_keys,
         "actions": spoken_game.play_by_actions}[how](game, table.take)
        table.settle()
        failures = steps.judge()
    except BaseException:
        print(orca.log_tail(), file=sys.stderr)
        raise
    finally:
        orca.close()
    if failures:
        raise Failure("%d steps heard otherwise" % failures)


if __name__ == "__main__":
    run(main)
