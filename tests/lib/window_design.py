"""The window's design for the Python tests: its caption and where each element lies, by name, as
the test-side table (tests/window_design.h) gives it through its printer, the program that the
environment variable MINASERIA_WINDOW_DESIGN names (ctest sets it for every test that reads the
table).

    design = window_design.load()            at the design's size, or
    design = window_design.load(zoom, (x, y)) where the window draws it at `zoom` with its
                                              top-left x, y pixels into the client area
    design.box("問題セット")      (left, top, right, bottom), right and bottom exclusive
    design.centre("cell 4")       (x, y), the point a click aims at
    design.window                 the client area's designed place and size on the screen:
                                  {"x": ..., "y": ..., "width": ..., "height": ...}
    design.window_size()          (width, height)
    design.caption                the window's caption

Pixels at scale 1 (or at the zoom asked for) relative to the client area. A name is what a player calls the element
("問題セット", "cell 4", "palette tile 3", "the indicator", "title banner"), a region ("board",
"palette"), or the element's name in the window ("Command1", "Label9", "Picture1(4)").
"""

import os
import subprocess


class Design:
    def __init__(self, table):
        """`table`: the printer's lines (tests/window_design_printer.cpp says what they hold)."""
        self.caption = None
        self.window = None
        self._boxes = {}
        for line in table.splitlines():
            kind, *fields = line.split("\t")
            if kind == "caption":
                self.caption = fields[0]
            elif kind == "window":
                self.window = dict(zip(("x", "y", "width", "height"), map(int, fields)))
            elif kind == "box":
                name, *numbers = fields
                x, y, width, height, centre_x, centre_y = map(int, numbers)
                self._boxes[name] = ((x, y, x + width, y + height), (centre_x, centre_y))
            else:
                raise ValueError("window design: a line of an unknown kind %r" % kind)

    def _entry(self, name):
        if name not in self._boxes:
            raise KeyError("the window's design has no element named %r" % name)
        return self._boxes[name]

    def box(self, name):
        return self._entry(name)[0]

    def centre(self, name):
        return self._entry(name)[1]

    def window_size(self):
        return (self.window["width"], self.window["height"])


def load(zoom=None, offset=(0, 0)):
    printer = os.environ.get("MINASERIA_WINDOW_DESIGN", "")
    if not os.access(printer, os.X_OK):
        raise SystemExit("window design: MINASERIA_WINDOW_DESIGN names no table printer (%r)"
                         % printer)
    drawn = [] if zoom is None else [repr(zoom), str(offset[0]), str(offset[1])]
    output = subprocess.run([printer] + drawn, check=True, capture_output=True, text=True)
    return Design(output.stdout)
