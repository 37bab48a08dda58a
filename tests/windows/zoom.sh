#!/usr/bin/env bash
# The player's zoom on the Windows program under Wine, on a private X server behind a stand-in
# taskbar at 150 %, the prefix's dots per inch as the desktop's scale: after each zoom key
# (tests/lib/zoom_keys.sh), by the keyboard and by the wheel, the client area is where and as
# large as the work-area rules say (window/work_area_fit.h, through their printer), with the
# title bar and frame as Windows tells them (tests/windows/window_place.cpp), and the whole
# window inside the work area; back at the start-up zoom the window shows the pixels it showed
# before any zoom, but for the problem field, whose caret blinks in the keyboard focus.
#
#   zoom.sh WINDOWS_BUILD_FILE
set -euo pipefail
source "$1"
cd "$(dirname "$0")"
source ./wine.sh
source ../lib/window_design.sh
source ../lib/desktops.sh
source ../lib/zoom_keys.sh
export MINASERIA_WINDOW_DESIGN
design_load

# The value of line NAME in window_place --fit's answer.
fit_value() {  # fit_value NAME ANSWER
  echo "$2" | sed -n "s/^$1: //p"
}
place() {
  wine "$MINASERIA_WINDOW_PLACE" --fit | tr -d '\r'
}
client_shot() {  # client_shot OUT
  local x y w h
  read -r x y w h <<<"$(_fit_numbers "$(fit_value client "$(place)")")"
  import -silent -window root -crop "${w}x$h+$x+$y" +repage "$1"
}

percent=150
wine_session_begin 3840x2160 72
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((96 * percent / 100)) \
  /f >/dev/null
wine_keep_server
wine_start_game
answer=$(place)
frame=$(fit_frame "$(fit_value window "$answer")" "$(fit_value client "$answer")")
rules=()
for key in "${ZOOM_KEYS[@]}"; do rules+=("${key#* }"); done
mapfile -t expected < <(fit_rule "$percent" "$frame" "$SESSION_WORK_AREA" "${rules[@]}")
check "opens where the rule says, at ${expected[0]##* } %" "${expected[0]% *}" \
  "$(fit_value client "$answer")"

# The keys reach the window under the pointer: a click on the window's background just inside
# its top-left corner, which stays inside the window at every zoom here, and which does nothing else.
read -r x y _ <<<"$(_fit_numbers "$(fit_value client "$answer")")"
xdotool mousemove $((x + 3)) $((y + 3)) click 1
sleep 0.5
client_shot "$SESSION_DIR/before.png"

step=1
for key in "${ZOOM_KEYS[@]}"; do
  zoom_press "${key% *}"
  want=${expected[$step]}
  answer=$(place)
  check "${key% *} to ${want##* } %: the client area" "${want% *}" "$(fit_value client "$answer")"
  check_inside "${key% *}" "$(fit_value window "$answer")" "$SESSION_WORK_AREA"
  step=$((step + 1))
done

zoom_press ctrl+0
client_shot "$SESSION_DIR/after.png"
if /usr/bin/python3 ../lib/golden_window.py "$SESSION_DIR/after.png" 0 0 \
  "$SESSION_DIR/before.png" "problem field"; then
  check "back at the start-up zoom, the pixels of the window before any zoom" yes yes
else
  check "back at the start-up zoom, the pixels of the window before any zoom" yes no
fi

wine_close_game
[ "$failures" -eq 0 ]
