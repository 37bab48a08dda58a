"""Compares a screenshot of the game's client area under Wine with the picture the Linux build
draws of the same moment (a golden picture of tests/goldens), and prints one check line each:
- the board and the palette, which are pictures and colours only, pixel for pixel;
- the text fields' frames, and the colours of the buttons;
- every label's text, line by line: each line's ink begins and ends where it does on Linux,
  within a few pixels, so a line that breaks one character earlier or later is found.
Usage: compare_window.py [--wait SECONDS X Y] GOLDEN.png SHOT.png. Exits 1 when any check
fails. With --wait, the client area at X, Y of the X display in DISPLAY is grabbed here, again
and again until every check holds, for at most SECONDS: the window draws what it was asked to
when the program has come to it. SHOT is then where the last grab, the one judged, is saved."""
import argparse
import os
import sys
import time

from PIL import Image, ImageChops

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import window_design  # noqa: E402

DESIGN = window_design.load()
BOARD = DESIGN.box("board")  # the cells inside the outer block lines
PALETTE = DESIGN.box("palette")  # the nine tiles and the indicator
# Text3 is the clock: only its frame is compared, its time goes on.
FIELDS = {name: DESIGN.box(name) for name in ("Text1", "Text2", "Text3")}
BUTTONS = {name: DESIGN.box(name) for name in ("Command1", "Command2")}
LABELS = {name: DESIGN.box(name) for name in (
    "Label9", "Label1", "Label4", "Label3", "Label7", "Label2", "Label5", "Label10", "Label8",
    "Label6", "Label12", "Label11", "Label13")}
# Boxed elements drawn over labels; their pixels are no label's text.
COVERS = list(FIELDS.values()) + list(BUTTONS.values()) + [
    DESIGN.box("Command3"), DESIGN.box("Command4"), PALETTE]
# Pixels: a line that breaks elsewhere gains or loses a character (11 pixels or more), while the
# two font engines place the same characters a few pixels apart over a long line.
LINE_TOLERANCE = 6
# Between two grabs while waiting.
POLL_SECONDS = 0.1


def differing_pixels(golden, shot, box):
    difference = ImageChops.difference(golden.crop(box), shot.crop(box)).convert("L")
    return sum(1 for value in difference.getdata() if value)


def frame_boxes(box):
    left, top, right, bottom = box
    return [(left, top, right, top + 2), (left, bottom - 2, right, bottom),
            (left, top, left + 2, bottom), (right - 2, top, right, bottom)]


def covered(x, y):
    return any(left <= x < right and top <= y < bottom for left, top, right, bottom in COVERS)


def text_lines(image, box):
    """The lines of ink in a label: (top, bottom, left, right) of each band of rows with ink."""
    left, top, right, bottom = box
    background = image.getpixel((right - 1, bottom - 1))
    ink_rows = {}
    for y in range(top, bottom):
        xs = [x for x in range(left, right) if not covered(x, y) and
              sum(abs(a - b) for a, b in zip(image.getpixel((x, y)), background)) > 90]
        if xs:
            ink_rows[y] = (min(xs), max(xs))
    lines = []
    for y in sorted(ink_rows):
        if lines and lines[-1][1] == y - 1:
            line = lines[-1]
            lines[-1] = (line[0], y, min(line[2], ink_rows[y][0]), max(line[3], ink_rows[y][1]))
        else:
            lines.append((y, y, *ink_rows[y]))
    return lines


def ink_pixels(image, box):
    left, top, right, bottom = box
    background = image.getpixel((right - 1, bottom - 1))
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if sum(abs(a - b) for a, b in zip(image.getpixel((x, y)), background)) > 90)


def lines_match(golden_lines, shot_lines):
    if len(golden_lines) != len(shot_lines):
        return False
    return all(abs(g[0] - s[0]) <= LINE_TOLERANCE and abs(g[2] - s[2]) <= LINE_TOLERANCE and
               abs(g[3] - s[3]) <= LINE_TOLERANCE for g, s in zip(golden_lines, shot_lines))


def compare_lines(check, what, golden_lines, shot_lines):
    if lines_match(golden_lines, shot_lines):
        check(f"{what} as on Linux", "same", "same")
    else:
        extents = lambda lines: [(line[2], line[3]) for line in lines]
        check(f"{what} (left, right of each line)", extents(golden_lines), extents(shot_lines))


def checks(golden, shot):
    """Every check of the shot against the golden: (what, expected, actual)."""
    results = []

    def check(what, expected, actual):
        results.append((what, expected, actual))

    check("window size", golden.size, shot.size)
    check("board pixels that differ from Linux", 0, differing_pixels(golden, shot, BOARD))
    check("palette pixels that differ from Linux", 0, differing_pixels(golden, shot, PALETTE))
    # A field's frame and background, pixel for pixel; its text, drawn by another font engine,
    # line by line (the clock's not at all: its time goes on).
    for name, box in FIELDS.items():
        check(f"{name} frame pixels that differ from Linux", 0,
              sum(differing_pixels(golden, shot, part) for part in frame_boxes(box)))
        if name != "Text3":
            inner = (box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2)
            compare_lines(check, f"{name} text", text_lines(golden, inner),
                          text_lines(shot, inner))
            # The same characters: about as much ink (a "1" has half a "0"'s, or less).
            golden_ink, shot_ink = ink_pixels(golden, inner), ink_pixels(shot, inner)
            check(f"{name} text ink within half of Linux's ({golden_ink})", True,
                  abs(shot_ink - golden_ink) < golden_ink / 2)
    for name, (left, top, right, bottom) in BUTTONS.items():
        inside = (left + 4, bottom - 4)
        check(f"{name} colour", golden.getpixel(inside), shot.getpixel(inside))
    for name, (left, top, right, bottom) in LABELS.items():
        # One pixel in from each edge: neighbouring labels overlap by one.
        inner = (left + 1, top + 1, right - 1, bottom - 1)
        compare_lines(check, f"{name} lines", text_lines(golden, inner), text_lines(shot, inner))
    return results


def x_client_area(x, y, width, height):
    """What the X display shows now of that rectangle, as an RGB picture."""
    from Xlib import X, display
    screen = display.Display()
    try:
        image = screen.screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (width, height), image.data, "raw", "BGRX")
    finally:
        screen.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wait", nargs=3, type=float, metavar=("SECONDS", "X", "Y"))
    parser.add_argument("golden")
    parser.add_argument("shot")
    arguments = parser.parse_args()
    golden = Image.open(arguments.golden).convert("RGB")
    if arguments.wait is None:
        results = checks(golden, Image.open(arguments.shot).convert("RGB"))
    else:
        seconds, x, y = arguments.wait
        end = time.monotonic() + seconds
        while True:
            shot = x_client_area(int(x), int(y), *golden.size)
            results = checks(golden, shot)
            if all(expected == actual for _, expected, actual in results):
                break
            if time.monotonic() > end:
                break
            time.sleep(POLL_SECONDS)
        shot.save(arguments.shot)
    failures = 0
    for what, expected, actual in results:
        if expected == actual:
            print(f"ok: {what} ({actual})")
        else:
            print(f"FAIL: {what}: expected {expected}, got {actual}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
