"""The part of a window manager that tells a program its frame before the window is mapped, on
the X display in DISPLAY: it owns a _NET_SUPPORTING_WM_CHECK window, lists what it supports in
the root window's _NET_SUPPORTED (the work area of the stand-in taskbar included, which it
leaves as it is), and answers each _NET_REQUEST_FRAME_EXTENTS client message by setting
_NET_FRAME_EXTENTS (CARDINAL x 4: left, right, top, bottom) on the window that asked. It
neither reparents nor draws: the window stays where its program puts it, and the frame is only
what the window manager says.

    stand_in_window_manager.py LEFT,TOP,RIGHT,BOTTOM   answers with this frame
    stand_in_window_manager.py silent                  lists the request, never answers it
    stand_in_window_manager.py none                    no window manager: lists nothing, and
                                                       only hears what one would be sent

Prints "ready" once programs may start, then a line for each request heard and each top-level
window mapped, "request WINDOW MS" or "map WINDOW MS": the window's id in decimal and the
milliseconds of the system's monotonic clock, which the tests' shell reads too.
"""

import sys
import time

from Xlib import X, Xatom, display, error

SUPPORTED = ["_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS",
             "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_NET_WM_NAME"]


def read_mode(argv):
    """The frame as EWMH orders it (left, right, top, bottom), "silent" or "none"."""
    if len(argv) == 2 and argv[1] in ("silent", "none"):
        return argv[1]
    sides = argv[1].split(",") if len(argv) == 2 else []
    if len(sides) != 4 or not all(side.isdigit() for side in sides):
        sys.exit("usage: stand_in_window_manager.py LEFT,TOP,RIGHT,BOTTOM | silent | none")
    left, top, right, bottom = (int(side) for side in sides)
    return [left, right, top, bottom]


def say(words):
    print("%s %.1f" % (words, time.clock_gettime(time.CLOCK_MONOTONIC) * 1000), flush=True)


def announce(screen, root):
    """What a window manager puts on the root window, and its check window, which names it."""
    check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent, X.InputOnly)
    check_atom = screen.intern_atom("_NET_SUPPORTING_WM_CHECK")
    for window in (root, check):
        window.change_property(check_atom, Xatom.WINDOW, 32, [check.id])
    check.change_property(screen.intern_atom("_NET_WM_NAME"), screen.intern_atom("UTF8_STRING"),
                          8, b"stand-in")
    root.change_property(screen.intern_atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                         [screen.intern_atom(name) for name in SUPPORTED])


def answer(screen, window, extents):
    # The window may be gone by now.
    catch = error.CatchError(error.BadWindow)
    window.change_property(screen.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32, extents,
                           onerror=catch)
    screen.sync()


def main():
    mode = read_mode(sys.argv)
    screen = display.Display()
    root = screen.screen().root
    request = screen.intern_atom("_NET_REQUEST_FRAME_EXTENTS")
    # Client messages to the root window and the top-level windows' maps; the redirection of
    # those maps stays with no one, so the windows map as they do without a window manager.
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    if mode != "none":
        announce(screen, root)
    screen.sync()
    print("ready", flush=True)
    while True:
        event = screen.next_event()
        if event.type == X.ClientMessage and event.client_type == request:
            say("request %d" % event.window.id)
            if isinstance(mode, list):
                answer(screen, event.window, mode)
        elif event.type == X.MapNotify and not event.override:
            say("map %d" % event.window.id)


main()
