"""The window's design for the Python tests: where each element lies, by name, as the test-side
table (tests/window_design.h) gives it through its printer, the program that the environment
variable MINASERIA_WINDOW_DESIGN names (ctest sets it for every test that reads the table).

    design = window_design.load()
    design.box("問題セット")      (left, top, right, bottom), right and bottom exclusive
    design.centre("cell 4")       (x, y), the point a click aims at
    design.window                 the client area's designed place and size on the screen

Pixels at scale 1 relative to the client area. A name is what a player calls the element
("問題セット", "cell 4", "palette tile 3", "the indicator", "title banner"), a region ("board",
"palette"), or the element's name in the window ("Command1", "Label9", "Picture1(4)").
"""

import json
import os
import subprocess


class Design:
    def __init__(self, table):
        self.window = table["window"]
        self._entries = dict(table["regions"])
        for element in table["elements"]:
            self._entries[element["name"]] = element
            self._entries[element["window_name"]] = element

    def _entry(self, name):
        if name not in self._entries:
            raise KeyError("the window's design has no element named %r" % name)
        return self._entries[name]

    def box(self, name):
        e = self._entry(name)
        return (e["x"], e["y"], e["x"] + e["width"], e["y"] + e["height"])

    def centre(self, name):
        return tuple(self._entry(name)["centre"])

    def window_size(self):
        return (self.window["width"], self.window["height"])


def load():
    printer = os.environ.get("MINASERIA_WINDOW_DESIGN", "")
    if not os.access(printer, os.X_OK):
        raise SystemExit("window design: MINASERIA_WINDOW_DESIGN names no table printer (%r)"
                         % printer)
    output = subprocess.run([printer, "--json"], check=True, capture_output=True, text=True)
    return Design(json.loads(output.stdout))
