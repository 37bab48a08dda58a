#!/usr/bin/env bash
# The real program on a private X server: set problem 1, pick a palette tile, place it in a
# cell, and read the screen back. Usage: click_through.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
cd "$(dirname "$0")"
source ../session/session.sh
source ./x_window.sh

source ./checks.sh

# A box's 40 x 40 picture area as a file, for comparing what two boxes show.
tile_area() {  # tile_area SHOT X Y OUT
  convert "$1" -crop "40x40+$((WINDOW_X + $2))+$((WINDOW_Y + $3))" +repage "$4"
}
# Pixels of a picture area darker than a quarter of full brightness.
dark_pixels() {
  convert "$1" -colorspace Gray -threshold 25% -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}

session_begin
session_start_x
start_program "$program"
shot=$SESSION_DIR/shot.png

check "client area on the screen" "64,102 681x669" \
  "$WINDOW_X,$WINDOW_Y $(xwininfo -id "$WINDOW_ID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"

click_at 604 64  # 問題セット
click_at 164 460 # palette tile 3, tile number 4
click_at 212 44  # cell 4: empty, its solution is tile 4
x_screenshot "$shot"

check "empty cell 0 is grey" "192,192,192" "$(pixel_at "$shot" 44 44)"
check "empty cell 72 is grey" "192,192,192" "$(pixel_at "$shot" 44 380)"
check "vertical block line" "192,192,255" "$(pixel_at "$shot" 19 100)"
check "horizontal block line" "192,192,255" "$(pixel_at "$shot" 100 275)"
check "indicator shows tile 4's colour" "0,128,0" "$(pixel_at "$shot" 436 480)"

tile_area "$shot" 144 440 "$SESSION_DIR/palette.png"
tile_area "$shot" 192 24 "$SESSION_DIR/cell.png"
tile_area "$shot" 416 440 "$SESSION_DIR/indicator.png"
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
