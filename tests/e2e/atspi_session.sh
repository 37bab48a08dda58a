#!/usr/bin/env bash
# Runs the real program in a private session with the AT-SPI accessibility bus switched on,
# the way a desktop with a screen reader runs it, then runs a test client against it.
# Usage: atspi_session.sh PROGRAM CLIENT [ARGS...]
# The client gets the program's application name as its last argument, and DISPLAY, WINDOW_ID
# and the window's screen position WINDOW_X, WINDOW_Y in its environment.
set -euo pipefail
program=$(realpath "$1")
client=$(realpath "$2")
shift 2
cd "$(dirname "$0")"
source ../session/session.sh
source ./x_window.sh

session_begin
session_start_x
session_start_atspi
start_program "$program"
export WINDOW_ID WINDOW_X WINDOW_Y
status=0
/usr/bin/python3 "$client" "$@" "$(basename "$program")" || status=$?
close_window || status=$?
exit "$status"
