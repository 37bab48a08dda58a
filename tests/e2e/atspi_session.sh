#!/usr/bin/env bash
# Runs the real program on a private X server with a private D-Bus session and the AT-SPI
# accessibility bus, the way a desktop with a screen reader runs it, then runs a test client
# against it. Usage: atspi_session.sh PROGRAM CLIENT [ARGS...]
# The client gets the program's application name as its last argument, and DISPLAY, WINDOW_ID
# and the window's screen position WINDOW_X, WINDOW_Y in its environment.
set -euo pipefail
if [ -z "${ATSPI_SESSION_INSIDE:-}" ]; then
  # A bus of its own, gone with this script: no desktop session is touched.
  ATSPI_SESSION_INSIDE=1 exec dbus-run-session -- "$0" "$@"
fi
program=$(realpath "$1")
client=$(realpath "$2")
shift 2
cd "$(dirname "$0")"
source ./x_session.sh
export XDG_RUNTIME_DIR="$X_SESSION_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
# What a screen reader does when it starts: it tells the accessibility bus that assistive
# technology is on, and toolkits then open their bridges.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
start_program "$program"
export WINDOW_ID WINDOW_X WINDOW_Y
status=0
/usr/bin/python3 "$client" "$@" "$(basename "$program")" || status=$?
close_window || status=$?
exit "$status"
