#!/usr/bin/python3
"""Compares a window's client area in a screenshot with one of the golden pictures of the
offscreen tests (<set>/<scale>x/, the set of the Debian release the test runs on, which
golden_sets.py finds), pixel for pixel, leaving out the elements named.

Usage: golden_window.py [--wait SECONDS] SHOT X Y GOLDEN [LEAVE_OUT...]
X, Y: the client area's top-left corner in the screenshot, in device pixels; GOLDEN the picture's
file; each LEAVE_OUT an element of the window's design (tests/lib/window_design.py), whose
rectangle at the picture's scale is not compared. Exits 1 on any other differing pixel.

With --wait, the screenshot is taken here, of the X display in DISPLAY, again and again until
the client area shows the golden picture, for at most SECONDS: a window draws what it was asked
to when its program has come to it, which takes a busy machine longer. SHOT is then where the
last screenshot is saved, the one judged, for the caller's own checks of the same moment.
"""
import argparse
import os
import sys
import time

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_design  # noqa: E402

# Between two screenshots: what the wait costs at most beyond the moment of the paint.
POLL_SECONDS = 0.05


def scaled_box(box, scale):
    left, top, right, bottom = box
    return (int(left * scale), int(top * scale), int(right * scale + 0.999),
            int(bottom * scale + 0.999))


def left_out_boxes(golden, names):
    """The rectangles of the elements named, at the golden picture's scale."""
    design = window_design.load()
    scale = golden.width / design.window_size()[0]
    return [scaled_box(design.box(name), scale) for name in names]


def differences(client, golden, left_out):
    """The mask of the client area's pixels that differ from the golden's, but those in the
    rectangles left out."""
    client = client.copy()
    for box in left_out:
        client.paste(golden.crop(box), box[:2])
    return ImageChops.difference(client, golden).convert("L").point(lambda v: 255 if v else 0)


def x_screen():
    """What the X display shows now, as an RGB picture."""
    from Xlib import X, display
    screen = display.Display()
    try:
        root = screen.screen().root
        geometry = root.get_geometry()
        image = root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw",
                               "BGRX")
    finally:
        screen.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wait", type=float)
    parser.add_argument("shot")
    parser.add_argument("x", type=int)
    parser.add_argument("y", type=int)
    parser.add_argument("golden")
    parser.add_argument("left_out", nargs="*")
    arguments = parser.parse_args()
    golden = Image.open(arguments.golden).convert("RGB")
    width, height = golden.size
    area = (arguments.x, arguments.y, arguments.x + width, arguments.y + height)
    left_out = left_out_boxes(golden, arguments.left_out)
    end = time.monotonic() + (arguments.wait or 0)
    while True:
        shot = x_screen() if arguments.wait is not None else Image.open(arguments.shot)
        mask = differences(shot.convert("RGB").crop(area), golden, left_out)
        equal = mask.getbbox() is None
        if arguments.wait is None or equal or time.monotonic() > end:
            break
        time.sleep(POLL_SECONDS)
    if arguments.wait is not None:
        shot.save(arguments.shot)
    differing = 0 if equal else sum(1 for v in mask.getdata() if v)
    name = os.path.relpath(arguments.golden, os.path.dirname(os.path.dirname(arguments.golden)))
    if differing:
        waited = " after %g s" % arguments.wait if arguments.wait is not None else ""
        print(f"{name}: {differing} pixels differ within {mask.getbbox()}{waited}",
              file=sys.stderr)
        return 1
    print(f"{name}: equal, {width}x{height}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
