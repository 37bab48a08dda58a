#!/usr/bin/env bash
# A player's resize of the real program's window by its edge, on a private X server without a
# window manager, after a game has started. A player who drags an edge of the window's frame has
# the window manager configure the program's window to the new size; here xdotool sends the X
# server that same request (ConfigureWindow) for the program's window, which is its client area.
# Then the client area has the new size, in the same place; the design lies in it at the zoom and
# offset the rule gives (window/work_area_fit.h, through its printer), drawn as the offscreen
# tests' golden picture of that zoom, the form's colour around it; the clock goes on; and clicks,
# which X gives at the new places, choose a tile and place it on the cell drawn there. Each step
# waits for what it checks: the window's geometry, its paint.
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

# The size the player drags the window to: twice the design's height and wider still, so that the
# height decides the zoom and the width leaves margins on both sides.
width=$((DESIGN_WINDOW_WIDTH * 2 + 139))
height=$((DESIGN_WINDOW_HEIGHT * 2))

session_begin
session_start_x 2560x1600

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
  x_window_rect
}
has_size() {  # has_size WIDTHxHEIGHT
  [ "$(client_rect | cut -d' ' -f2)" = "$1" ]
}
# Whether the client area, the design's top-left OFFSET ("X,Y") into it, draws GOLDEN but for the
# fields whose text changes by itself: the caret in the problem field, the clock.
draws() {  # draws OFFSET GOLDEN
  local x y ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  IFS=, read -r ox oy <<<"$1"
  x_screenshot "$SESSION_DIR/screen.png"
  /usr/bin/python3 ../lib/golden_window.py "$SESSION_DIR/screen.png" $((x + ox)) $((y + oy)) \
    "$2" "problem field" "time field" >"$SESSION_DIR/golden.log" 2>&1
}
check_draws() {  # check_draws WHAT OFFSET GOLDEN
  if wait_until 15 draws "$2" "$3"; then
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
  x_screenshot "$SESSION_DIR/clock.png"
  /usr/bin/python3 ../lib/resized_window.py digest "$SESSION_DIR/clock.png" $((x + ox)) \
    $((y + oy)) "time field" "$1"
}
clock_moved_from() {  # clock_moved_from DIGEST SCALE OFFSET
  [ "$(clock_digest "$2" "$3")" != "$1" ]
}

start_program "$program"
check_draws "opens at the design's size, as recorded" 0,0 "$goldens/1x/01-start-up.png"
read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
x_screenshot "$SESSION_DIR/screen.png"
# The form's colour where no element lies, just inside the design's top-left corner.
form=$(/usr/bin/python3 ../lib/resized_window.py margins "$SESSION_DIR/screen.png" \
  "$((x + 2)),$((y + 2)) 4x4" "$((x + 2)),$((y + 2)) 0x0")

# The game starts: problem 1 set and its clock running, a tile chosen.
click_at_zoom "問題セット" 1 0,0
click_at_zoom "palette tile 3" 1 0,0
check_draws "a game started, a tile chosen" 0,0 "$goldens/1x/03-tile-chosen.png"

before=$(client_rect)
xdotool windowsize "$WINDOW_ID" "$width" "$height"
wait_until 10 has_size "${width}x$height" || true
check "the client area at the size it was dragged to, where it was" \
  "${before% *} ${width}x$height" "$(client_rect)"
read -r percent ox oy <<<"$("$MINASERIA_WORK_AREA_FIT" --fit "$(design_window_size)" \
  "${width}x$height" 100)"
offset=$ox,$oy
check "the rule's zoom for ${width}x$height, of which the offscreen tests have golden pictures" \
  200 "$percent"
scale=2

# The chosen tile and the board as they were, drawn at 200 %: a click on the cell drawn there
# places the tile, as the golden picture of that moment at 200 % shows it.
click_at_zoom "cell 4" "$scale" "$offset"
check_draws "the design at $percent % with its top-left at $offset, the tile placed on the cell" \
  "$offset" "$goldens/1x-zoom200/04-placement.png"
read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
check "the margins in the form's colour" "$form" "$(/usr/bin/python3 ../lib/resized_window.py \
  margins "$SESSION_DIR/screen.png" "$x,$y ${width}x$height" \
  "$((x + ox)),$((y + oy)) $((DESIGN_WINDOW_WIDTH * scale))x$((DESIGN_WINDOW_HEIGHT * scale))")"

# The clock started before the resize goes on after it.
resized=$(clock_digest "$scale" "$offset")
if wait_until 5 clock_moved_from "$resized" "$scale" "$offset"; then
  check "the clock goes on after the resize" yes yes
else
  check "the clock goes on after the resize" yes no
fi

close_window
[ "$failures" -eq 0 ]
