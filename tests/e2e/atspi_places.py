#!/usr/bin/python3
"""Where a magnifier and a screen reader's review find the window's elements through AT-SPI:
GNOME's magnifier follows the focused element's place in window coordinates, Orca's review reads
places in screen coordinates, and both count the X screen's device pixels. Each must lie where
the window draws the element, within a device pixel, at every zoom and size of the window.

    atspi_places.py PERCENT FRAME WORK_AREA APPLICATION_NAME      (run by atspi_places.sh)

PERCENT is the desktop's scale, FRAME the window manager's frame "LEFT,TOP,RIGHT,BOTTOM"
(0,0,0,0 for none) and WORK_AREA "X,Y WIDTHxHEIGHT"; WINDOW_ID in the environment names the
program's window. The window is looked at in each of its states: at the zoom it opens at; on a
desktop at 100 % also at 150 % and 200 % by the zoom keys; and resized by its edges to a size of
other proportions than the design's, which it fills with margins. Where the window draws each
element comes from the work-area rules' printer (the client area the keys give it, the zoom and
margins at which the design fills a resized one) and the design table's printer (the element
drawn there), placed at the client area's place on the screen as X tells it. Then:

  - the window's own extents are its client area, on the screen;
  - a cell, a palette box, a field and a button tell their extents in screen coordinates, place
    and size, and their positions in window coordinates where they are drawn. Their size in
    window coordinates is not judged: Qt 6.4's bridge moves the left and top edges of the
    rectangle it tells by the window's place but not its right and bottom ones, so that the size
    it tells grows by the window's offset on the screen; that is Qt's own, and later bridges
    mend it;
  - once a problem is set, a click on the cell, wherever it is drawn, moves the board's cursor
    there: the cell takes
    the focus as a magnifier hears it (object:state-changed:focused), and its state says so.
"""

import os
import subprocess
import sys
import tempfile

import pyatspi
from gi.repository import Atspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import window_design  # noqa: E402
from atspi_game import GameWindow, run, wait_for  # noqa: E402
from atspi_hears import Recorder  # noqa: E402
from spoken_game import SET_PROBLEM_MESSAGE, Failure  # noqa: E402

# The elements judged, by their names in the window's design, and how AT-SPI finds them.
ELEMENTS = {
    "Picture1(40)": lambda game: game.cell(4, 4),
    "Picture2(3)": lambda game: game.palette(3),
    "Text1": lambda game: game.find(pyatspi.ROLE_TEXT, "問題番号"),
    "Command1": lambda game: game.button("問題セット"),
}
CLICKED_CELL = "Picture1(40)"
# A size the player drags the window to, in device pixels: wider than the design, so that it is
# drawn with margins on either side.
RESIZED = (2200, 1400)


def client_area():
    """The program's window on the screen, as X tells it: (x, y, width, height) in device
    pixels. With no window manager, or the stand-in one, which does not reparent, it is the client
    area."""
    fields = {}
    for line in subprocess.run(["xwininfo", "-id", os.environ["WINDOW_ID"]], check=True,
                               capture_output=True, text=True).stdout.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return tuple(int(fields[key]) for key in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def fit_printer(*arguments):
    return subprocess.run([os.environ["MINASERIA_WORK_AREA_FIT"], *arguments], check=True,
                          capture_output=True, text=True).stdout.split()


def as_rect(text):
    """"X,Y WIDTHxHEIGHT" as (x, y, width, height)."""
    place, size = text.split(" ")
    return tuple(int(n) for n in place.split(",") + size.split("x"))


def all_near(want, got):
    return len(want) == len(got) and all(abs(a - b) <= 1 for a, b in zip(want, got))


def extents(accessible, coordinates):
    box = accessible.queryComponent().getExtents(coordinates)
    return (box.x, box.y, box.width, box.height)


class Judge:
    def __init__(self):
        self.failures = 0

    def near(self, what, want, got):
        """Each number within a device pixel."""
        if all_near(want, got):
            print("ok: %s: %s" % (what, got))
        else:
            self.failures += 1
            print("FAIL: %s: expected %s, got %s" % (what, want, got))

    def true(self, what, value):
        print(("ok: %s" if value else "FAIL: %s") % what)
        self.failures += 0 if value else 1
        return value


class Places:
    """Where the window draws its elements, and what AT-SPI tells of them."""

    def __init__(self, game, factor, judge):
        self.game = game
        self.factor = factor
        self.judge = judge
        self.design = window_design.load()
        self.accessibles = {name: find(game) for name, find in ELEMENTS.items()}

    def device(self, logical):
        """A length or coordinate in logical pixels in the desktop's device pixels, as Qt rounds
        it."""
        return round(logical * self.factor)

    def drawn(self, client, requested):
        """Each element's rectangle on the screen, (x, y, width, height) in device pixels, with
        the window's client area at `client` (device pixels) after a zoom of `requested` percent
        was last asked for."""
        width, height = (round(length / self.factor) for length in client[2:])
        zoom, x, y = fit_printer("--fit", "%dx%d" % self.design.window_size(),
                                 "%dx%d" % (width, height), str(requested))
        print("   the design at %.4g %% in a client area of %dx%d pixels, from %s,%s" % (
            float(zoom), width, height, x, y))
        design = window_design.load(float(zoom) / 100, (int(x), int(y)))
        rects = {}
        for name in ELEMENTS:
            left, top, right, bottom = design.box(name)
            rects[name] = (client[0] + self.device(left), client[1] + self.device(top),
                           self.device(right - left), self.device(bottom - top))
        return design, rects

    def told(self):
        return {name: extents(accessible, pyatspi.DESKTOP_COORDS)
                for name, accessible in self.accessibles.items()}

    def check(self, state, requested):
        """Waits until the window has laid itself out for `state` (what AT-SPI tells is where
        it should be, or 10 seconds), then judges it; returns the design as drawn."""
        client = client_area()
        design, rects = self.drawn(client, requested)
        try:
            wait_for(lambda: all(all_near(rects[name], told) for name, told in self.told().items()),
                     "the elements where they are drawn")
        except Failure:
            pass  # judged below, element by element
        self.judge.near("%s: the window's extents, its client area" % state, client,
                        extents(self.game.frame, pyatspi.DESKTOP_COORDS))
        for name, accessible in self.accessibles.items():
            want = rects[name]
            self.judge.near("%s: %s on the screen" % (state, name), want,
                            extents(accessible, pyatspi.DESKTOP_COORDS))
            self.judge.near("%s: %s in the window" % (state, name),
                            (want[0] - client[0], want[1] - client[1]),
                            extents(accessible, pyatspi.WINDOW_COORDS)[:2])
        return client, design

    def click_cell(self, state, client, design, recorder):
        # Before a problem is set the board shows no cell to click.
        self.game.press(self.game.button("問題セット"))
        wait_for(lambda: "notification: " + SET_PROBLEM_MESSAGE in recorder.lines(),
                 "the problem set")
        cell = self.accessibles[CLICKED_CELL]
        Atspi.Accessible.clear_cache(cell)
        heard = "focus " + cell.name
        x, y = design.centre(CLICKED_CELL)
        subprocess.run(["xdotool", "mousemove", str(client[0] + self.device(x)),
                        str(client[1] + self.device(y)), "click", "1"], check=True)
        try:
            wait_for(lambda: heard in recorder.lines(), "the focus on the clicked cell")
        except Failure:
            pass
        if not self.judge.true("%s: a click on %s gives it the focus, as a magnifier hears it" % (
                state, CLICKED_CELL), heard in recorder.lines()):
            print("   the recorder heard %r" % recorder.lines())
        Atspi.Accessible.clear_cache(cell)
        self.judge.true("%s: %s is focused" % (state, CLICKED_CELL),
                        cell.getState().contains(pyatspi.STATE_FOCUSED))


def main():
    percent, frame, work_area, application = sys.argv[1:5]
    judge = Judge()
    game = GameWindow(application)
    places = Places(game, int(percent) / 100, judge)
    window = places.design.window
    designed = "%d,%d %dx%d" % (window["x"], window["y"], window["width"], window["height"])
    scale = "%g" % (int(percent) / 100)
    # The opening, and the keys that zoom to 125, 150, 175 and 200 % where they fit.
    keys = ["+"] * 4 if percent == "100" else []
    rule = fit_printer(designed, frame, work_area, scale, *keys)
    steps = [(" ".join(rule[i:i + 2]), float(rule[i + 2])) for i in range(0, len(rule), 3)]
    with tempfile.TemporaryDirectory(prefix="atspi-places-") as folder:
        recorder = Recorder(folder, application)
        try:
            recorder.wait_until_ready()
            subprocess.run(["xdotool", "windowfocus", "--sync", os.environ["WINDOW_ID"]],
                           check=True)
            what = "a desktop at %s %%" % percent
            requested = steps[0][1]
            places.check("%s, at %g %%" % (what, requested), requested)
            for pressed, (client, requested) in enumerate(steps[1:], 1):
                subprocess.run(["xdotool", "key", "ctrl+plus"], check=True)
                if requested not in (150, 200):
                    continue
                try:
                    wait_for(lambda: client_area() == as_rect(client), "the zoom's client area")
                except Failure:
                    pass
                places.check("%s, %d × Ctrl+plus, at %g %%" % (what, pressed, requested),
                             requested)
            subprocess.run(["xdotool", "windowsize", os.environ["WINDOW_ID"], *map(str, RESIZED)],
                           check=True)
            wait_for(lambda: client_area()[2:] == RESIZED, "the resized window")
            state = "%s, resized to %dx%d" % (what, *RESIZED)
            client, design = places.check(state, requested)
            places.click_cell(state, client, design, recorder)
        finally:
            recorder.stop()
    if judge.failures:
        raise Failure("%d checks failed" % judge.failures)


if __name__ == "__main__":
    run(main)
