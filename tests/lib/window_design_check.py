#!/usr/bin/python3
"""Checks the window's design as its printer gives it to the tests in other languages: each name
finds one element, and the shell's table says what the JSON says, so a test in either language
clicks the same point."""

import json
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import window_design  # noqa: E402

failures = []


def check(what, expected, actual):
    if expected != actual:
        failures.append("%s: expected %r, got %r" % (what, expected, actual))


def main():
    printer = os.environ["MINASERIA_WINDOW_DESIGN"]
    table = json.loads(subprocess.run([printer, "--json"], check=True, capture_output=True,
                                      text=True).stdout)
    elements = table["elements"]
    for key in ("name", "window_name"):
        names = [element[key] for element in elements]
        check("elements with the same %s" % key, [],
              sorted({name for name in names if names.count(name) > 1}))
    plain = {element["name"] for element in elements}
    check("plain names that are also window names", [],
          sorted(plain & {element["window_name"] for element in elements}))

    # The shell's table, read back through the shell functions the tests use.
    design = window_design.load()
    names = [element["name"] for element in elements] + list(table["regions"])
    script = "source %s/window_design.sh && design_load && " % here + \
        "for name in \"$@\"; do echo \"$(design_rect \"$name\")|$(design_centre \"$name\")\"; done" + \
        " && echo \"$DESIGN_WINDOW_X $DESIGN_WINDOW_Y $(design_window_size)\""
    lines = subprocess.run(["bash", "-c", script, "design"] + names, check=True,
                           capture_output=True, text=True).stdout.splitlines()
    for name, line in zip(names, lines):
        left, top, right, bottom = design.box(name)
        x, y = design.centre(name)
        check("the shell's %s" % name, "%d %d %d %d|%d %d" % (left, top, right - left,
                                                             bottom - top, x, y), line)
    window = table["window"]
    check("the shell's window", "%d %d %dx%d" % (window["x"], window["y"], window["width"],
                                                 window["height"]), lines[-1])
    unknown = subprocess.run(["bash", "-c", "source %s/window_design.sh && design_load && "
                              "design_centre 'no such element'" % here],
                             capture_output=True, text=True)
    check("the shell on an unknown name", (1, "window design: no element named 'no such element'"),
          (unknown.returncode, unknown.stderr.strip()))

    for failure in failures:
        print("FAIL: " + failure)
    print("%d elements and %d regions; %d failures" % (len(elements), len(table["regions"]),
                                                       len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
