#!/usr/bin/env bash
# A player's resize of the Windows program's window by its edge under Wine, on a private X server
# at 100 %, after a game has started (the steps and what they check: tests/lib/resize_steps.sh).
# The player presses the mouse on the frame's bottom-right corner, which Wine draws as Windows
# does, drags it and lets go, and the sizing loop of Windows' default window procedure resizes the
# window. The client area is as Windows tells it (tests/windows/window_place.cpp); of the
# pictures, the board and the palette are compared.
#
#   resize.sh WINDOWS_BUILD_FILE GOLDEN_DIR
set -euo pipefail
source "$1"
goldens=$(realpath "$2")
cd "$(dirname "$0")"
# The golden pictures of the Debian release this runs on (tests/goldens/releases.txt).
goldens=$(/usr/bin/python3 ../lib/golden_sets.py "$goldens")
source ./wine.sh
source ../lib/window_design.sh
source ../lib/desktops.sh
export MINASERIA_WINDOW_DESIGN
design_load
source ../lib/resize_steps.sh

client_rect() {
  fit_value client "$(wine_game_fit)"
}
screenshot() {  # screenshot FILE
  import -silent -window root "$1"
}
# The board and the palette, which are pictures and colours alone. (The text is drawn by
# Windows' font engine, as tests/windows/compare_window.py compares it at the design's size.)
draws() {  # draws OFFSET GOLDEN
  local x y ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  IFS=, read -r ox oy <<<"$1"
  screenshot "$SESSION_DIR/screen.png"
  /usr/bin/python3 ../lib/resized_window.py same "$SESSION_DIR/screen.png" $((x + ox)) \
    $((y + oy)) "$2" board palette >"$SESSION_DIR/golden.log" 2>&1
}
# A press on just inside the frame's bottom-right corner, moved by what the client area grows.
drag_client_to() {  # drag_client_to WIDTH HEIGHT
  local wx wy ww wh corner_x corner_y
  read -r wx wy ww wh <<<"$(_fit_numbers "$(fit_value window "$(wine_game_fit)")")"
  corner_x=$((wx + ww - 2))
  corner_y=$((wy + wh - 2))
  xdotool mousemove "$corner_x" "$corner_y" mousedown 1 \
    mousemove $((corner_x + 1)) $((corner_y + 1)) \
    mousemove $((corner_x + $1 - DESIGN_WINDOW_WIDTH)) $((corner_y + $2 - DESIGN_WINDOW_HEIGHT)) \
    mouseup 1
}

wine_session_begin 2560x1600
# With no window manager, Wine draws the window's frame itself, as Windows does, and its own
# sizing loop takes the drag; Wine's default leaves the frame to a window manager.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
wine_keep_server
wine_start_game
resize_game "$goldens"
wine_close_game
[ "$failures" -eq 0 ]
