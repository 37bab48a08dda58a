"""Compares a screenshot of the game's client area under Wine with the picture the Linux build
draws of the same moment (a golden picture of tests/goldens), and prints one check line each:
- the board and the palette, which are pictures and colours only, pixel for pixel;
- the text fields' frames, and the colours of the buttons;
- every label's text, line by line: each line's ink begins and ends where it does on Linux,
  within a few pixels, so a line that breaks one character earlier or later is found.
Usage: compare_window.py GOLDEN.png SHOT.png. Exits 1 when any check fails."""
import sys

from PIL import Image, ImageChops

TWIPS_PER_PIXEL = 15


def pixels(x, y, width, height):
    """A rectangle given in twips as a pixel box (left, top, right, bottom)."""
    return (x // TWIPS_PER_PIXEL, y // TWIPS_PER_PIXEL, (x + width) // TWIPS_PER_PIXEL,
            (y + height) // TWIPS_PER_PIXEL)


BOARD = pixels(240, 240, 5895, 5895)  # the cells inside the outer block lines
PALETTE = pixels(360, 6600, 6495, 615)  # the nine tiles and the indicator
FIELDS = {
    "Text1": pixels(6600, 720, 735, 420),
    "Text2": pixels(7560, 1560, 375, 375),
    "Text3": pixels(7080, 3120, 2295, 495),  # the clock: frame only, its time goes on
}
BUTTONS = {
    "Command1": pixels(8400, 600, 1335, 735),
    "Command2": pixels(8400, 1440, 1335, 615),
}
LABELS = {
    "Label9": pixels(6240, 120, 3495, 375),
    "Label1": pixels(6240, 750, 1695, 495),
    "Label4": pixels(6240, 1680, 2295, 495),
    "Label3": pixels(6240, 2160, 3495, 735),
    "Label7": pixels(6240, 3240, 855, 495),
    "Label2": pixels(1800, 6240, 2295, 255),
    "Label5": pixels(5640, 6240, 1455, 375),
    "Label10": pixels(360, 7320, 9615, 375),
    "Label8": pixels(1200, 7680, 6855, 375),
    "Label6": pixels(120, 8160, 9735, 975),
    "Label12": pixels(120, 9120, 2655, 375),
    "Label11": pixels(2880, 9120, 7095, 375),
    "Label13": pixels(0, 9480, 9855, 495),
}
# Boxed elements drawn over labels; their pixels are no label's text.
COVERS = list(FIELDS.values()) + list(BUTTONS.values()) + [
    pixels(7800, 600, 375, 375), pixels(7800, 960, 375, 375), PALETTE]
# Pixels: a line that breaks elsewhere gains or loses a character (11 pixels or more), while the
# two font engines place the same characters a few pixels apart over a long line.
LINE_TOLERANCE = 6

failures = 0


def check(what, expected, actual):
    global failures
    if expected == actual:
        print(f"ok: {what} ({actual})")
    else:
        print(f"FAIL: {what}: expected {expected}, got {actual}")
        failures += 1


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


def compare_lines(what, golden_lines, shot_lines):
    if lines_match(golden_lines, shot_lines):
        check(f"{what} as on Linux", "same", "same")
    else:
        extents = lambda lines: [(line[2], line[3]) for line in lines]
        check(f"{what} (left, right of each line)", extents(golden_lines), extents(shot_lines))


def main():
    golden = Image.open(sys.argv[1]).convert("RGB")
    shot = Image.open(sys.argv[2]).convert("RGB")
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
            compare_lines(f"{name} text", text_lines(golden, inner), text_lines(shot, inner))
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
        compare_lines(f"{name} lines", text_lines(golden, inner), text_lines(shot, inner))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
