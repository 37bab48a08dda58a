#!/usr/bin/python3
"""Tells what changed in the golden pictures (tests/goldens/) since a git revision, and checks that
nothing changed but the elements named.

Usage: MINASERIA_WINDOW_DESIGN=build/default/tests/window_design_printer \\
           tests/lib/golden_changes.py [--above SCALE] REV ELEMENT...

REV: the revision whose pictures the working tree's are compared with (HEAD after recording them
anew); each ELEMENT: an element of the window's design (tests/lib/window_design.py) whose pixels
may differ; --above SCALE: and only in the pictures at scales above SCALE, all others unchanged.
Prints each changed picture and, in each named element of it, how many pixels differ, its ink
after against before (the sum of every pixel's distance from the background, the element's most
frequent colour before), and how far the ink's centre moved, in device pixels. Exits 1 where a
pixel outside the named elements differs, where a picture that may not change did, or where a
picture was added or removed; such pictures are listed too.

A text drawn bolder has more ink in the same place: a ratio above 1, and a centre that moves by
no more than the strokes grew. For the weight of the bold texts: --above 1 HEAD Label3 Label6
Text3.
"""
import io
import os
import subprocess
import sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_design  # noqa: E402

GOLDENS = "tests/goldens"


def repository_root():
    return subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                          capture_output=True, text=True,
                          cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()


def pictures_at(root, rev):
    listing = subprocess.run(["git", "ls-tree", "-r", "--name-only", rev, GOLDENS], check=True,
                             capture_output=True, text=True, cwd=root).stdout.split()
    return {path for path in listing if path.endswith(".png")}


def pictures_now(root):
    found = set()
    for folder, _, files in os.walk(os.path.join(root, GOLDENS)):
        for name in files:
            if name.endswith(".png"):
                found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def picture_at(root, rev, path):
    data = subprocess.run(["git", "show", f"{rev}:{path}"], check=True, capture_output=True,
                          cwd=root).stdout
    return Image.open(io.BytesIO(data)).convert("RGB")


def scale_of(path):
    """The whole scale a picture's folder holds: "2x" is 2, "1x-zoom150" 1.5."""
    desktop, _, zoom = os.path.basename(os.path.dirname(path)).partition("-zoom")
    return float(desktop.rstrip("x")) * (float(zoom) / 100 if zoom else 1)


def box_at(design, name, scale, origin=(0, 0)):
    """`name`'s rectangle in device pixels at `scale`, in a picture whose top-left corner is
    `origin` of the window."""
    left, top, right, bottom = design.box(name)
    return (int(left * scale) - origin[0], int(top * scale) - origin[1],
            int(right * scale + 0.999) - origin[0], int(bottom * scale + 0.999) - origin[1])


def origin_of(design, path, scale):
    """Where a picture lies in the window: the whole window, or the region ("board", "palette")
    whose name its file's name ends in (tests/window_golden_test.cpp cuts them out)."""
    stem = os.path.splitext(os.path.basename(path))[0]
    for region in ("board", "palette"):
        if stem.endswith("-" + region):
            return box_at(design, region, scale)[:2]
    return (0, 0)


def ink(picture, background):
    """The sum of every pixel's distance from `background`, and the centre of that ink."""
    total = centre_x = centre_y = 0
    width = picture.width
    for i, pixel in enumerate(picture.getdata()):
        weight = sum(abs(a - b) for a, b in zip(pixel, background))
        total += weight
        centre_x += weight * (i % width)
        centre_y += weight * (i // width)
    if total == 0:
        return 0, (0, 0)
    return total, (centre_x / total, centre_y / total)


def element_change(before, after, box):
    was, now = before.crop(box), after.crop(box)
    differing = sum(1 for a, b in zip(was.getdata(), now.getdata()) if a != b)
    if differing == 0:
        return None
    background = max(was.getcolors(was.width * was.height))[1]
    ink_before, centre_before = ink(was, background)
    ink_after, centre_after = ink(now, background)
    moved = max(abs(a - b) for a, b in zip(centre_before, centre_after))
    ratio = ink_after / ink_before if ink_before else float("inf")
    return f"{differing} pixels, ink x {ratio:.3f}, centre moved {moved:.2f} px"


def changes_in(design, path, before, after, elements, above):
    """Lines about `path`'s changes, and whether all of them are allowed."""
    if before.size != after.size:
        return [f"{path}: size {before.size} became {after.size}"], False
    difference = ImageChops.difference(before, after).convert("L").point(lambda v: 255 if v else 0)
    if difference.getbbox() is None:
        return [], True
    scale = scale_of(path)
    lines = [f"{path}: {sum(1 for v in difference.getdata() if v)} pixels differ"
             f" within {difference.getbbox()}"]
    if scale <= above:
        lines.append(f"  not allowed: a picture at a scale of {above:g} or less")
        return lines, False
    origin = origin_of(design, path, scale)
    outside = difference.copy()
    for name in elements:
        box = box_at(design, name, scale, origin)
        change = element_change(before, after, box)
        if change:
            lines.append(f"  {name}: {change}")
        outside.paste(0, box)
    if outside.getbbox() is not None:
        lines.append(f"  not allowed: pixels differ outside {', '.join(elements)}"
                     f" within {outside.getbbox()}")
        return lines, False
    return lines, True


def main():
    arguments = sys.argv[1:]
    above = 0.0
    if arguments[:1] == ["--above"]:
        above = float(arguments[1])
        arguments = arguments[2:]
    if not arguments:
        print(__doc__, file=sys.stderr)
        return 2
    rev, *elements = arguments
    root = repository_root()
    design = window_design.load()
    then, now = pictures_at(root, rev), pictures_now(root)
    ok = True
    for path in sorted(then ^ now):
        print(f"{path}: {'added' if path in now else 'removed'}")
        ok = False
    changed = 0
    for path in sorted(then & now):
        after = Image.open(os.path.join(root, path)).convert("RGB")
        lines, allowed = changes_in(design, path, picture_at(root, rev, path), after, elements,
                                    above)
        changed += bool(lines)
        ok = ok and allowed
        for line in lines:
            print(line)
    print(f"{changed} of {len(then & now)} pictures changed;"
          f" {'only' if ok else 'not only'} as allowed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
