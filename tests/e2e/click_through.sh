#!/usr/bin/env bash
# The real program on a private X server: set problem 1, pick a palette tile, place it in a
# cell, and read the screen back once the window shows that moment's golden picture (the clock,
# which runs here, left out). Usage: click_through.sh PROGRAM GOLDEN_DIR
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
design_load

# A box's picture area (its top-left 40 x 40 pixels) as a file, for comparing what two boxes
# show.
tile_area() {  # tile_area SHOT NAME OUT
  local x y _
  read -r x y _ <<<"$(design_rect "$2")"
  convert "$1" -crop "40x40+$((WINDOW_X + x))+$((WINDOW_Y + y))" +repage "$3"
}
# Pixels of a picture area darker than a quarter of full brightness.
dark_pixels() {
  convert "$1" -colorspace Gray -threshold 25% -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}
# The colour at an element's centre.
colour_at_centre() {  # colour_at_centre SHOT NAME
  pixel_at "$1" $(design_centre "$2")
}

session_begin
session_start_x
start_program "$program"
shot=$SESSION_DIR/shot.png

check "client area on the screen" "$DESIGN_WINDOW_X,$DESIGN_WINDOW_Y $(design_window_size)" \
  "$WINDOW_X,$WINDOW_Y $(xwininfo -id "$WINDOW_ID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"

click_on "問題セット"
click_on "palette tile 3" # tile number 4
click_on "cell 4"         # empty, its solution is tile 4
if x_wait_for_window "$shot" "$goldens/1x/04-placement.png" "time field"; then
  check "the window draws 04-placement" yes yes
else
  check "the window draws 04-placement" yes no
fi

check "empty cell 0 is grey" "192,192,192" "$(colour_at_centre "$shot" "cell 0")"
check "empty cell 72 is grey" "192,192,192" "$(colour_at_centre "$shot" "cell 72")"
check "vertical block line" "192,192,255" "$(colour_at_centre "$shot" "vertical block line 1")"
check "horizontal block line" "192,192,255" "$(colour_at_centre "$shot" "horizontal block line 2")"
# A box's last row lies below its 40-pixel picture and shows the box's own colour.
read -r x y width height <<<"$(design_rect "the indicator")"
check "indicator shows tile 4's colour" "0,128,0" \
  "$(pixel_at "$shot" $((x + width / 2)) $((y + height - 1)))"

tile_area "$shot" "palette tile 3" "$SESSION_DIR/palette.png"
tile_area "$shot" "cell 4" "$SESSION_DIR/cell.png"
tile_area "$shot" "the indicator" "$SESSION_DIR/indicator.png"
check "the cell shows the placed tile" 0 \
  "$(compare -metric AE "$SESSION_DIR/palette.png" "$SESSION_DIR/cell.png" null: 2>&1 || true)"
check "the indicator shows the picked tile" 0 \
  "$(compare -metric AE "$SESSION_DIR/palette.png" "$SESSION_DIR/indicator.png" null: 2>&1 || true)"
check "the palette tile shows black ink" yes \
  "$([ "$(dark_pixels "$SESSION_DIR/palette.png")" -gt 0 ] && echo yes || echo no)"
check "the filled cell shows black ink" yes \
  "$([ "$(dark_pixels "$SESSION_DIR/cell.png")" -gt 0 ] && echo yes || echo no)"

if close_window; then
  check "closing the window ends the program" 0 0
else
  check "closing the window ends the program" 0 "$?"
fi

[ "$failures" -eq 0 ]
