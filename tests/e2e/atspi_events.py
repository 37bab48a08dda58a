#!/usr/bin/python3
"""Records what a screen reader is told through AT-SPI: one line a thing, as it comes,

    focus NAME              an element took the focus (object:state-changed:focused)
    notification: WORDS     an announcement, to be spoken: Qt's own from Qt 6.8 on
                            (object:announcement), before it a notification that showed
                            (object:state-changed:showing)

into the file LOG, after a first line "ready" once the program has learnt that someone listens.
Runs until it is stopped.

    atspi_events.py LOG APPLICATION_NAME      (in the session of atspi_session.sh)
"""

import sys

import pyatspi
from gi.repository import Atspi

from atspi_game import GameWindow


def name(accessible):
    """The name as the program gives it now: AT-SPI's copy of it is renewed only by the name
    change events, which nobody here listens to."""
    Atspi.Accessible.clear_cache(accessible)
    return accessible.name


def main():
    log_path, application = sys.argv[1], sys.argv[2]
    log = open(log_path, "w", encoding="utf-8", buffering=1)

    def focused(event):
        if event.detail1:
            log.write("focus %s\n" % name(event.source))

    def showing(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            log.write("notification: %s\n" % name(event.source))

    def announced(event):
        log.write("notification: %s\n" % event.any_data)

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(announced, "object:announcement")
    # The registry tells the program of the new listeners before it answers their registration;
    # a question to the program afterwards reaches it after that news.
    GameWindow(application)
    log.write("ready\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
