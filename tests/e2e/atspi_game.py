"""The game's window as a screen reader sees it through AT-SPI (Debian's python3-pyatspi).

Finds the running program's window by its caption (the window's design, tests/lib), reads the
board table, the palette buttons, the message line and the fields, and acts on elements, as a
player using a screen reader would: the `game` that the table of tests/lib/spoken_game.py plays
against, for the listeners orca_hears.py and atspi_hears.py.
"""

import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import window_design  # noqa: E402
from spoken_game import NOTE_ACTION, PALETTE, Failure, read_cell  # noqa: E402


def wait_for(condition, what, timeout=10.0):
    """Polls `condition` until it returns something true; fails after `timeout` seconds."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


class GameWindow:
    def __init__(self, application_name):
        caption = window_design.load().caption
        self.frame = wait_for(lambda: self._find_frame(application_name, caption),
                              "a window of %s named %r" % (application_name, caption))
        self._board = None
        self._palette = None

    @staticmethod
    def _find_frame(application_name, caption):
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name != application_name:
                continue
            for window in application:
                if (window is not None and window.getRole() == pyatspi.ROLE_FRAME and
                        window.name == caption):
                    return window
        return None

    def find(self, role, name=None):
        for accessible in descendants(self.frame):
            if accessible.getRole() == role and (name is None or accessible.name == name):
                return accessible
        raise Failure("no %s named %r" % (role, name))

    def button(self, name):
        return self.find(pyatspi.ROLE_PUSH_BUTTON, name)

    def palette(self, index):
        return self.palette_buttons()[index]

    def kanji(self):
        return [button.name for button in self.palette_buttons()[:9]]

    def press_all(self, accessibles):
        for accessible in accessibles:
            self.press(accessible)

    def press(self, accessible):
        self.act(accessible, "Press")

    # A cell's second action writes and rubs out notes.
    notes_by_click = False

    def note(self, cell):
        self.act(cell, NOTE_ACTION)

    @staticmethod
    def act(accessible, name):
        action = accessible.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if name not in names:
            raise Failure("%r offers no action %s, only %s" % (accessible.name, name, names))
        action.doAction(names.index(name))

    @property
    def board(self):
        if self._board is None:
            self._board = self.find(pyatspi.ROLE_TABLE)
        return self._board

    def cell(self, row, column):
        return self.board.queryTable().getAccessibleAt(row, column)

    def palette_buttons(self):
        """The nine tiles and the indicator, in palette order."""
        if self._palette is None:
            panel = self.find(pyatspi.ROLE_PANEL, PALETTE)
            self._palette = [panel.getChildAtIndex(index) for index in range(panel.childCount)]
        if len(self._palette) != 10 or any(
                button.getRole() != pyatspi.ROLE_PUSH_BUTTON for button in self._palette):
            raise Failure("the palette is not ten buttons")
        return self._palette

    def message(self):
        return self.find(pyatspi.ROLE_STATUS_BAR).name

    def field_value(self, name):
        return self.find(pyatspi.ROLE_TEXT, name).queryText().getText(0, -1)

    def read_board(self):
        """The board as 81 tile numbers (0 for an empty cell), read from the cells' names."""
        kanji = self.kanji()
        table = self.board.queryTable()
        if (table.nRows, table.nColumns) != (9, 9):
            raise Failure("the board is %d x %d" % (table.nRows, table.nColumns))
        grid = []
        for row in range(9):
            for column in range(9):
                cell = table.getAccessibleAt(row, column)
                if cell.getRole() != pyatspi.ROLE_TABLE_CELL:
                    raise Failure("cell %d,%d has role %s" % (row, column, cell.getRoleName()))
                index = table.getIndexAt(row, column)
                if (table.getRowAtIndex(index), table.getColumnAtIndex(index)) != (row, column):
                    raise Failure("cell %d,%d reports another place" % (row, column))
                grid.append(read_cell(row * 9 + column, cell.name, kanji))
        return grid


def run(main):
    """Runs a client's main(); a Failure ends it with exit status 1."""
    try:
        main()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
