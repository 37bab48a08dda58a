#!/usr/bin/env bash
# The Windows program under Wine, from its folder as the zip ships it, in a fresh prefix with
# IPAPGothic: its client area opens at its place and size; a problem set, a placement and a
# miss by mouse clicks give the pixels and text lines that the Linux build draws at the same
# moment (the golden picture); the miss rings the X bell that Wine makes of the Windows beep;
# and closing the window ends the program.
#
#   window.sh PROGRAM_FOLDER WINDOW_PLACE_EXE GOLDEN_PNG
set -euo pipefail
folder=$(realpath "$1")
window_place=$(realpath "$2")
golden=$(realpath "$3")
cd "$(dirname "$0")"
source ./wine_session.sh
source ../e2e/checks.sh

wine_session_begin
wine_keep_server

/usr/bin/python3 ./count_bells.py "$SESSION_DIR/bells" >"$SESSION_DIR/bell-counter.log" 2>&1 &
session_track $!
timeout 10 sh -c "until grep -q ready '$SESSION_DIR/bell-counter.log'; do sleep 0.1; done"

(cd "$folder" && exec wine ./minaseria.exe) >"$SESSION_DIR/program.log" 2>&1 &
program_pid=$!
session_track "$program_pid"

place=$(wine "$window_place" || true)
check "client area on the screen" "64,102 681x669" "$(echo "$place" | tr -d '\r')"
window_x=64 window_y=102
sleep 1  # the first paint

click_at() {  # window coordinates
  xdotool mousemove "$((window_x + $1))" "$((window_y + $2))" click 1
  sleep 0.4
}
click_at 604 64  # 問題セット
click_at 164 460 # palette tile 3, tile number 4
click_at 212 44  # cell 4: empty, its solution is tile 4
click_at 44 44   # cell 0: a given kanji, so a miss
sleep 0.5

import -silent -window root -crop "681x669+$window_x+$window_y" +repage "$SESSION_DIR/shot.png"
if ! /usr/bin/python3 ./compare_window.py "$golden" "$SESSION_DIR/shot.png"; then
  failures=$((failures + 1))
  cp "$SESSION_DIR/shot.png" "${MINASERIA_WINE_SHOT:-/dev/null}" 2>/dev/null || true
fi
check "bells rung by the miss" 1 "$(wc -l <"$SESSION_DIR/bells")"

wine "$window_place" --close
ended=yes
timeout 10 tail --pid="$program_pid" -f /dev/null || ended=no
check "closing the window ends the program" yes "$ended"
status=0
[ "$ended" = no ] || wait "$program_pid" || status=$?
check "the program's exit status" 0 "$status"

[ "$failures" -eq 0 ]
