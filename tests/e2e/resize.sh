#!/usr/bin/env bash
# A player's resize of the real program's window by its edge, on a private X server without a
# window manager, after a game has started (the steps and what they check:
# tests/lib/resize_steps.sh). A player who drags an edge of the window's frame has the window
# manager configure the program's window to the new size; here xdotool sends the X server that
# same request (ConfigureWindow) for the program's window, which is its client area. The whole
# window is compared with the offscreen tests' golden pictures, and X gives the clicks at the new
# places.
#
#   resize.sh PROGRAM GOLDEN_DIR
set -euo pipefail
program=$(realpath "$1")
goldens=$(realpath "$2")
cd "$(dirname "$0")"
# The golden pictures of the Debian release this runs on (tests/goldens/releases.txt).
goldens=$(/usr/bin/python3 ../lib/golden_sets.py "$goldens")
source ../session/session.sh
source ./x_window.sh
source ../lib/checks.sh
source ../lib/window_design.sh
source ../lib/desktops.sh
design_load
source ../lib/resize_steps.sh

session_begin
session_start_x 2560x1600

client_rect() {
  x_window_rect
}
screenshot() {  # screenshot FILE
  x_screenshot "$1"
}
# The whole window but for the fields whose text changes by itself: the caret in the problem
# field, the clock.
draws() {  # draws OFFSET GOLDEN
  local x y ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  IFS=, read -r ox oy <<<"$1"
  x_screenshot "$SESSION_DIR/screen.png"
  /usr/bin/python3 ../lib/golden_window.py "$SESSION_DIR/screen.png" $((x + ox)) $((y + oy)) \
    "$2" "problem field" "time field" >"$SESSION_DIR/golden.log" 2>&1
}
# The ConfigureWindow request a window manager makes for a drag of the frame's edge.
drag_client_to() {  # drag_client_to WIDTH HEIGHT
  xdotool windowsize "$WINDOW_ID" "$1" "$2"
}

start_program "$program"
resize_game "$goldens"
close_window
[ "$failures" -eq 0 ]
