"""Counts the X bells that any client of the X server at DISPLAY rings, through the RECORD
extension (core request Bell), and writes one line to the file it is given for each, until it
is ended. Wine turns the Windows beep (MessageBeep) into such a bell."""
import os
import signal
import sys

from Xlib import display
from Xlib.ext import record

BELL_REQUEST = 104

# Ended by SIGTERM while it waits inside the X library: leave at once.
signal.signal(signal.SIGTERM, lambda *_: os._exit(0))

out = open(sys.argv[1], "w", buffering=1)
control = display.Display()
recorded = display.Display()
context = control.record_create_context(
    0,
    [record.AllClients],
    [{
        "core_requests": (BELL_REQUEST, BELL_REQUEST),
        "core_replies": (0, 0),
        "ext_requests": (0, 0, 0, 0),
        "ext_replies": (0, 0, 0, 0),
        "delivered_events": (0, 0),
        "device_events": (0, 0),
        "errors": (0, 0),
        "client_started": False,
        "client_died": False,
    }])
control.sync()


def on_data(reply):
    if reply.category != record.FromClient:
        return
    data = reply.data
    while len(data) >= 4:
        # Request header: opcode, one byte, length in 4-byte units (client byte order: the
        # clients here run on this machine).
        length = int.from_bytes(data[2:4], sys.byteorder) * 4
        if data[0] == BELL_REQUEST:
            out.write("bell\n")
        data = data[max(length, 4):]


print("ready", flush=True)
recorded.record_enable_context(context, on_data)
