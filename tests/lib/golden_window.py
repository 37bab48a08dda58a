#!/usr/bin/python3
"""Compares a window's client area in a screenshot with one of the golden pictures of the
offscreen tests (<set>/<scale>x/, the set of the Debian release the test runs on, which
golden_sets.py finds), pixel for pixel, leaving out the elements named.

Usage: golden_window.py SHOT X Y GOLDEN [LEAVE_OUT...]
X, Y: the client area's top-left corner in the screenshot, in device pixels; GOLDEN the picture's
file; each LEAVE_OUT an element of the window's design (tests/lib/window_design.py), whose
rectangle at the picture's scale is not compared. Exits 1 on any other differing pixel.
"""
import os
import sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_design  # noqa: E402


def main():
    shot_path, x, y, golden_path, *left_out = sys.argv[1:]
    x, y = int(x), int(y)
    golden = Image.open(golden_path).convert("RGB")
    width, height = golden.size
    scale = width / window_design.load().window_size()[0]
    client = Image.open(shot_path).convert("RGB").crop((x, y, x + width, y + height))
    design = window_design.load()
    for name in left_out:
        left, top, right, bottom = design.box(name)
        box = (int(left * scale), int(top * scale), int(right * scale + 0.999),
               int(bottom * scale + 0.999))
        client.paste(golden.crop(box), box[:2])
    mask = ImageChops.difference(client, golden).convert("L").point(lambda v: 255 if v else 0)
    differing = sum(1 for v in mask.getdata() if v)
    name = os.path.relpath(golden_path, os.path.dirname(os.path.dirname(golden_path)))
    if differing:
        print(f"{name}: {differing} pixels differ within {mask.getbbox()}", file=sys.stderr)
        return 1
    print(f"{name}: equal, {width}x{height}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
