#!/usr/bin/env bash
# The Windows program under Wine, from its folder as the zip ships it, in a fresh prefix with
# IPAPGothic and Wine's own UI Automation core, asked for its element tree as a screen reader
# does: its client area opens at its place and size; a problem set, a placement and a miss by
# mouse clicks give the pixels and text lines that the Linux build draws at the same moment (the
# golden picture); the miss rings the X bell that Wine makes of the Windows beep; and closing
# the window ends the program.
#
#   window.sh WINDOWS_BUILD_FILE GOLDEN_PNG
set -euo pipefail
source "$1"
golden=$(realpath "$2")
cd "$(dirname "$0")"
source ./wine.sh
source ../lib/window_design.sh
export MINASERIA_WINDOW_DESIGN
design_load

wine_session_begin
wine_keep_server

/usr/bin/python3 ./count_bells.py "$SESSION_DIR/bells" >"$SESSION_DIR/bell-counter.log" 2>&1 &
session_track $!
timeout 10 sh -c "until grep -q ready '$SESSION_DIR/bell-counter.log'; do sleep 0.1; done"

wine_start_game
check "client area on the screen" "$DESIGN_WINDOW_X,$DESIGN_WINDOW_Y $(design_window_size)" \
  "$WINE_GAME_CLIENT_AREA"
# A screen reader asks for the window's element tree, and the game's accessibility comes to
# life: with Wine's own UI Automation core, which has no notifications, the game must play and
# look as it does without one.
wine "$MINASERIA_UIA_CLIENT" root

# The X server hands the clicks over in order; the window draws them when the program has come
# to them, so the test waits for the picture it expects, and for the bell.
click_on() {  # click_on NAME
  local x y
  read -r x y <<<"$(design_centre "$1")"
  xdotool mousemove "$((DESIGN_WINDOW_X + x))" "$((DESIGN_WINDOW_Y + y))" click 1
}
click_on "問題セット"
click_on "palette tile 3" # tile number 4
click_on "cell 4"         # empty: its solution is tile 4
click_on "cell 0"         # a given kanji, so a miss

if ! /usr/bin/python3 ./compare_window.py --wait 30 "$DESIGN_WINDOW_X" "$DESIGN_WINDOW_Y" \
  "$golden" "$SESSION_DIR/shot.png"; then
  failures=$((failures + 1))
  cp "$SESSION_DIR/shot.png" "${MINASERIA_WINE_SHOT:-/dev/null}" 2>/dev/null || true
fi
timeout 30 sh -c "until [ -s '$SESSION_DIR/bells' ]; do sleep 0.1; done" || true
check "bells rung by the miss" 1 "$(wc -l <"$SESSION_DIR/bells")"

wine_close_game

[ "$failures" -eq 0 ]
