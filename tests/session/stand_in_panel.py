"""Puts a work area on the root window of the X display in DISPLAY, as a window manager does for
its taskbar: the whole screen but PANEL pixels along the bottom, as _NET_WORKAREA (CARDINAL x 4:
x, y, width, height), and prints it as "X,Y WIDTHxHEIGHT".

    stand_in_panel.py PANEL
"""

import sys

from Xlib import Xatom, display


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        sys.exit("usage: stand_in_panel.py PANEL")
    panel = int(sys.argv[1])
    screen = display.Display()
    root = screen.screen().root
    width = screen.screen().width_in_pixels
    height = screen.screen().height_in_pixels
    if panel >= height:
        sys.exit("stand_in_panel.py: a panel of %d pixels leaves nothing of a screen %d tall"
                 % (panel, height))
    area = [0, 0, width, height - panel]
    root.change_property(screen.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL, 32, area)
    screen.sync()
    print("%d,%d %dx%d" % tuple(area))


main()
