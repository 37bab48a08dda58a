#!/usr/bin/python3
"""Compares the client area of a compositor screenshot with the golden picture of the window
right after start-up (<set>/<scale>x/01-start-up.png, GOLDEN_DIR the set of the Debian release
the test runs on), pixel for pixel.

Usage: first_frame.py SHOT X Y SCALE GOLDEN_DIR [DIFFERENCE.png]
X, Y: the client area's top-left corner on the output in logical pixels; SCALE: device pixels
to the logical pixel. Exits 1 on any differing pixel and writes the differing pixels in red to
DIFFERENCE.png.

One difference has a known cause, and it is checked exactly rather than left out: the problem
field. The golden was grabbed from a window that has keyboard focus, so the field shows its focus
frame and caret. The headless compositor has no seat, so no window is ever activated, and the
field is drawn without focus: exactly as in the golden after 問題セット (02-problem-1-set), where
focus has moved to the button and the field still shows "1". (The window hints its fonts for the
ratio it is drawn at, so a natively scaled output draws its texts as Qt's scaled offscreen
screen does.)
"""
import os
import sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import window_design  # noqa: E402

# Rectangles in logical pixels (left, top, right, bottom).
DESIGN = window_design.load()
PROBLEM_FIELD = DESIGN.box("problem field")


def scaled(box, scale):
    return tuple(v * scale for v in box)


def expected_first_frame(golden_dir, scale):
    folder = f"{golden_dir}/{scale}x"
    start_up = Image.open(f"{folder}/01-start-up.png").convert("RGB")
    unfocused = Image.open(f"{folder}/02-problem-1-set.png").convert("RGB")
    field = scaled(PROBLEM_FIELD, scale)
    start_up.paste(unfocused.crop(field), field[:2])
    return start_up


def differing_pixels(picture, expected):
    mask = ImageChops.difference(picture, expected).convert("L").point(lambda v: 255 if v else 0)
    return sum(1 for v in mask.getdata() if v), mask


def main():
    arguments = sys.argv[1:]
    shot_path, x, y, scale, golden_dir = arguments[:5]
    x, y, scale = int(x), int(y), int(scale)
    expected = expected_first_frame(golden_dir, scale)
    width, height = expected.size
    shot = Image.open(shot_path).convert("RGB")
    client = shot.crop((x * scale, y * scale, x * scale + width, y * scale + height))
    differing, mask = differing_pixels(client, expected)
    if differing == 0:
        print(f"client area {width}x{height} at scale {scale}: equal to the golden")
        return 0
    print(f"client area {width}x{height} at scale {scale}: {differing} pixels differ "
          f"within {mask.getbbox()}", file=sys.stderr)
    if len(arguments) > 5:
        difference = client.copy()
        difference.paste((255, 0, 0), mask=mask)
        difference.save(arguments[5])
    return 1


if __name__ == "__main__":
    sys.exit(main())
