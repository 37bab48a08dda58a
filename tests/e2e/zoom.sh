#!/usr/bin/env bash
# The player's zoom on the real program, on a private X server behind a stand-in taskbar: after
# each zoom key (tests/lib/zoom_keys.sh), by the keyboard and by the wheel, the client area is
# where and as large as the work-area rules say (window/work_area_fit.h, through their printer)
# and the whole window inside the work area; at 200 % and at 87.5 % the window draws exactly the
# golden pictures of those scales, which the offscreen tests check; back at 100 % it shows the
# pixels it showed before any zoom; and at 200 % clicks, which X gives in device pixels, land on
# the cell and tiles drawn there. The problem field is left out of the pictures: it has the
# keyboard focus, where its caret blinks.
#
#   zoom.sh PROGRAM GOLDEN_DIR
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
source ../lib/zoom_keys.sh
design_load

# A desktop at 100 % where the window fits at twice its size at its designed place.
session_begin
session_start_x 2560x1600 40

# The window's client area on the screen as a file.
window_shot() {  # window_shot OUT
  local x y w h
  read -r x y w h <<<"$(_fit_numbers "$(x_window_rect)")"
  import -silent -window root -crop "${w}x$h+$x+$y" +repage "$1"
}
# The client area against a golden picture, the problem field left out.
check_golden() {  # check_golden WHAT GOLDEN
  local x y _
  read -r x y _ <<<"$(_fit_numbers "$(x_window_rect)")"
  # Grabbed until the window has painted at its new size.
  if /usr/bin/python3 ../lib/golden_window.py --wait 30 "$SESSION_DIR/screen.png" "$x" "$y" "$2" \
    "problem field"; then
    check "$1 draws the golden picture" yes yes
  else
    check "$1 draws the golden picture" yes no
  fi
}

start_program "$program"
# The keys reach the window under the pointer: a click on the window's background just inside
# its top-left corner, which stays inside the window at every zoom here, and which does nothing else.
click_at 3 3
window_shot "$SESSION_DIR/before.png"

rules=()
for key in "${ZOOM_KEYS[@]}"; do rules+=("${key#* }"); done
# Then on to 200 % for the clicks below.
to_200=(ctrl+plus ctrl+plus ctrl+plus ctrl+plus)
mapfile -t expected < <(fit_rule 100 0,0,0,0 "$SESSION_WORK_AREA" "${rules[@]}" + + + +)
check "opens where the rule says, at ${expected[0]##* } %" "${expected[0]% *}" "$(x_window_rect)"
step=1
for key in "${ZOOM_KEYS[@]}"; do
  want=${expected[$step]}
  zoom_press "${key% *}" "${want% *}"
  check "${key% *} to ${want##* } %: the client area" "${want% *}" "$(x_window_rect)"
  check_inside "${key% *}" "$(x_window_rect)" "$SESSION_WORK_AREA"
  case "$step ${want##* }" in
    "4 200") check_golden "at 200 %" "$goldens/1x-zoom200/01-start-up.png" ;;
    "7 87.5") check_golden "at 87.5 %" "$goldens/1x-zoom87.5/01-start-up.png" ;;
  esac
  step=$((step + 1))
done

read -r x y _ <<<"$(_fit_numbers "$(x_window_rect)")"
if /usr/bin/python3 ../lib/golden_window.py --wait 30 "$SESSION_DIR/after.png" "$x" "$y" \
  "$SESSION_DIR/before.png" "problem field"; then
  check "back at 100 %, the pixels of the window before any zoom" yes yes
else
  check "back at 100 %, the pixels of the window before any zoom (Qt $qt_version)" $same no
fi

# At 200 % a click lands on what the window draws under the pointer: problem 1 set, a tile
# chosen and placed, as in the golden picture of that moment (the clock, which runs here, left
# out).
for key in "${to_200[@]}"; do
  zoom_press "$key" "${expected[$step]% *}"
  step=$((step + 1))
done
read -r x y w _ <<<"$(_fit_numbers "$(x_window_rect)")"
check "at 200 % for the clicks" "$((DESIGN_WINDOW_WIDTH * 2))" "$w"
# The program takes the clicks in the order the X server gives them; the picture is grabbed until
# it shows their outcome.
for element in "問題セット" "palette tile 3" "cell 4"; do
  read -r cx cy <<<"$(design_centre "$element")"
  xdotool mousemove $((x + 2 * cx)) $((y + 2 * cy)) click 1
done
if /usr/bin/python3 ../lib/golden_window.py --wait 30 "$SESSION_DIR/screen.png" "$x" "$y" \
  "$goldens/1x-zoom200/04-placement.png" "problem field" "time field"; then
  check "clicks at 200 % set the problem, choose the tile and place it" yes yes
else
  check "clicks at 200 % set the problem, choose the tile and place it" yes no
fi

close_window
[ "$failures" -eq 0 ]
