#!/usr/bin/env bash
# A player's resize of the Windows program's window by its edge under Wine, on a private X server
# at 100 %, after a game has started: the player presses the mouse on the frame's bottom-right
# corner, which Wine draws as Windows does, drags it and lets go, and the sizing loop of Windows'
# default window procedure resizes the window. Then the client area has the new size, in the same place (as Windows tells
# it: tests/windows/window_place.cpp); the design lies in it at the zoom and offset the rule gives
# (window/work_area_fit.h, through its printer), its board and palette drawn as the offscreen
# tests' golden picture of that zoom, the form's colour around it; the clock goes on; and a click
# places the chosen tile on the cell drawn there. Each step waits for what it checks: the
# window's geometry, its paint.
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

# The size the player drags the client area to: twice the design's height and wider still, so
# that the height decides the zoom and the width leaves margins on both sides.
width=$((DESIGN_WINDOW_WIDTH * 2 + 139))
height=$((DESIGN_WINDOW_HEIGHT * 2))

# Runs COMMAND until it succeeds, for at most SECONDS.
wait_until() {  # wait_until SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
client_rect() {
  fit_value client "$(wine_game_fit)"
}
has_size() {  # has_size WIDTHxHEIGHT
  [ "$(client_rect | cut -d' ' -f2)" = "$1" ]
}
# Whether the board and the palette, which are pictures and colours alone, show the pixels of
# GOLDEN, the design's top-left OFFSET ("X,Y") into the client area. (The text is drawn by
# Windows' font engine, as tests/windows/compare_window.py compares it at the design's size.)
draws() {  # draws OFFSET GOLDEN
  local x y ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  IFS=, read -r ox oy <<<"$1"
  import -silent -window root "$SESSION_DIR/screen.png"
  /usr/bin/python3 ../lib/resized_window.py same "$SESSION_DIR/screen.png" $((x + ox)) \
    $((y + oy)) "$2" board palette >"$SESSION_DIR/golden.log" 2>&1
}
check_draws() {  # check_draws WHAT OFFSET GOLDEN
  if wait_until 20 draws "$2" "$3"; then
    check "$1" yes yes
  else
    cat "$SESSION_DIR/golden.log" >&2
    check "$1" yes no
  fi
}
click_at_zoom() {  # click_at_zoom NAME SCALE OFFSET
  local x y cx cy ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  read -r cx cy <<<"$(design_centre "$1")"
  IFS=, read -r ox oy <<<"$3"
  xdotool mousemove $((x + ox + $2 * cx)) $((y + oy + $2 * cy)) click 1
}
clock_digest() {  # clock_digest SCALE OFFSET
  local x y ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  IFS=, read -r ox oy <<<"$2"
  import -silent -window root "$SESSION_DIR/clock.png"
  /usr/bin/python3 ../lib/resized_window.py digest "$SESSION_DIR/clock.png" $((x + ox)) \
    $((y + oy)) "time field" "$1"
}
clock_moved_from() {  # clock_moved_from DIGEST SCALE OFFSET
  [ "$(clock_digest "$2" "$3")" != "$1" ]
}

wine_session_begin 2560x1600
# With no window manager, Wine draws the window's frame itself, as Windows does, and its own
# sizing loop takes the drag; Wine's default leaves the frame to a window manager.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
wine_keep_server
wine_start_game
check_draws "opens at the design's size, as recorded" 0,0 "$goldens/1x/01-start-up.png"
read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
import -silent -window root "$SESSION_DIR/screen.png"
# The form's colour where no element lies, just inside the design's top-left corner.
form=$(/usr/bin/python3 ../lib/resized_window.py margins "$SESSION_DIR/screen.png" \
  "$((x + 2)),$((y + 2)) 4x4" "$((x + 2)),$((y + 2)) 0x0")

# The game starts: problem 1 set and its clock running, a tile chosen.
click_at_zoom "問題セット" 1 0,0
click_at_zoom "palette tile 3" 1 0,0
check_draws "a game started, a tile chosen" 0,0 "$goldens/1x/03-tile-chosen.png"

# The drag, from just inside the frame's bottom-right corner by what the client area grows.
before=$(client_rect)
read -r wx wy ww wh <<<"$(_fit_numbers "$(fit_value window "$(wine_game_fit)")")"
corner_x=$((wx + ww - 2))
corner_y=$((wy + wh - 2))
xdotool mousemove "$corner_x" "$corner_y" mousedown 1 mousemove $((corner_x + 1)) $((corner_y + 1)) \
  mousemove $((corner_x + width - DESIGN_WINDOW_WIDTH)) $((corner_y + height - DESIGN_WINDOW_HEIGHT)) \
  mouseup 1
wait_until 20 has_size "${width}x$height" || true
check "the client area at the size it was dragged to, where it was" \
  "${before% *} ${width}x$height" "$(client_rect)"
read -r percent ox oy <<<"$("$MINASERIA_WORK_AREA_FIT" --fit "$(design_window_size)" \
  "${width}x$height" 100)"
offset=$ox,$oy
check "the rule's zoom for ${width}x$height, of which the offscreen tests have golden pictures" \
  200 "$percent"
scale=2

click_at_zoom "cell 4" "$scale" "$offset"
check_draws "the design at $percent % with its top-left at $offset, the tile placed on the cell" \
  "$offset" "$goldens/1x-zoom200/04-placement.png"
read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
check "the margins in the form's colour" "$form" "$(/usr/bin/python3 ../lib/resized_window.py \
  margins "$SESSION_DIR/screen.png" "$x,$y ${width}x$height" \
  "$((x + ox)),$((y + oy)) $((DESIGN_WINDOW_WIDTH * scale))x$((DESIGN_WINDOW_HEIGHT * scale))")"

resized=$(clock_digest "$scale" "$offset")
if wait_until 5 clock_moved_from "$resized" "$scale" "$offset"; then
  check "the clock goes on after the resize" yes yes
else
  check "the clock goes on after the resize" yes no
fi

wine_close_game
[ "$failures" -eq 0 ]
