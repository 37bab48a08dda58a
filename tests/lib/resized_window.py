#!/usr/bin/python3
"""What the resize tests read from a screenshot of the game's window, on Linux and under Wine.

    resized_window.py margins SHOT CLIENT DESIGN
        the colours of the client area's pixels that the design leaves over, each "#rrggbb",
        sorted, on one line ("none" where the design fills the client area); CLIENT and DESIGN
        are rectangles on the screenshot, "X,Y WIDTHxHEIGHT"
    resized_window.py digest SHOT X Y NAME SCALE
        a digest of the pixels of the design's element NAME (tests/lib/window_design.py) drawn
        at SCALE device pixels to the design's pixel, the design's top-left at X, Y
    resized_window.py same SHOT X Y GOLDEN NAME...
        whether the elements NAME (or regions: "board", "palette") show the pixels of the golden
        picture, drawn at the golden's scale with the design's top-left at X, Y; prints the
        number of differing pixels of each, exits 1 when any differs
"""
import hashlib
import os
import re
import sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_design  # noqa: E402


def rect(text):
    x, y, width, height = map(int, re.fullmatch(r"(-?\d+),(-?\d+) (\d+)x(\d+)", text).groups())
    return x, y, x + width, y + height


def scaled_box(design, name, scale, x, y):
    left, top, right, bottom = design.box(name)
    return (x + int(left * scale), y + int(top * scale), x + int(right * scale + 0.999),
            y + int(bottom * scale + 0.999))


def margins(shot, client, drawn):
    image = Image.open(shot).convert("RGB")
    colours = set()
    left, top, right, bottom = rect(client)
    d_left, d_top, d_right, d_bottom = rect(drawn)
    pixels = image.load()
    for y in range(top, bottom):
        inside_rows = d_top <= y < d_bottom
        for x in range(left, right):
            if inside_rows and d_left <= x < d_right:
                continue
            colours.add("#%02x%02x%02x" % pixels[x, y])
    print(" ".join(sorted(colours)) if colours else "none")
    return 0


def digest(shot, x, y, name, scale):
    box = scaled_box(window_design.load(), name, float(scale), int(x), int(y))
    print(hashlib.sha1(Image.open(shot).convert("RGB").crop(box).tobytes()).hexdigest())
    return 0


def same(shot, x, y, golden_path, names):
    golden = Image.open(golden_path).convert("RGB")
    design = window_design.load()
    scale = golden.width / design.window_size()[0]
    image = Image.open(shot).convert("RGB")
    failed = 0
    for name in names:
        box = scaled_box(design, name, scale, 0, 0)
        shown = image.crop((box[0] + int(x), box[1] + int(y), box[2] + int(x), box[3] + int(y)))
        mask = ImageChops.difference(shown, golden.crop(box)).convert("L")
        differing = sum(1 for v in mask.getdata() if v)
        print(f"{name}: {differing} pixels differ from {os.path.basename(golden_path)}")
        failed += differing != 0
    return 1 if failed else 0


def main():
    command, *args = sys.argv[1:]
    if command == "margins":
        return margins(*args)
    if command == "digest":
        return digest(*args)
    if command == "same":
        shot, x, y, golden, *names = args
        return same(shot, x, y, golden, names)
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
