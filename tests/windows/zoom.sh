#!/usr/bin/env bash
# The player's zoom on the Windows program under Wine, on a private X server behind a stand-in
# taskbar at 150 %, the prefix's dots per inch as the desktop's scale: after each zoom key
# (tests/lib/zoom_keys.sh), by the keyboard and by the wheel, the client area is where and as
# large as the work-area rules say (window/work_area_fit.h, through their printer), with the
# title bar and frame as Windows tells them (tests/windows/window_place.cpp), and the whole
# window inside the work area; back at the start-up zoom the window shows the pixels it showed
# before any zoom, but for the problem field, whose caret blinks in the keyboard focus; at 150 %,
# at 200 % and in a window resized by its edges a screen reader's rectangles (the recording UI
# Automation stand-in, tests/windows/uia_standin.cpp) lie where the window draws the elements,
# and at 200 % the clicks land on the elements drawn there.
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

client_shot() {  # client_shot OUT
  local x y w h
  read -r x y w h <<<"$(_fit_numbers "$(fit_value client "$(wine_game_fit)")")"
  import -silent -window root -crop "${w}x$h+$x+$y" +repage "$1"
}

percent=150
wine_session_begin 3840x2160 72
wine_use_uia_standin "$MINASERIA_UIA_STANDIN"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $((96 * percent / 100)) \
  /f >/dev/null
wine_keep_server
wine_start_game
answer=$(wine_game_fit)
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
  answer=$(wine_game_fit)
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

log=$WINE_UIA_FOLDER/uia-standin.log
bounds_of() {  # bounds_of ID: the element's rectangle as the stand-in logs it, "X Y WIDTH HEIGHT"
  echo "bounds $1" >"$WINE_UIA_FOLDER/uia-standin.command"
  wine "$MINASERIA_UIA_CLIENT" command
  _fit_numbers "$(grep -F "bounds $1: " "$log" | tail -n1 | tr -d '\r' | sed 's/^.*: //')"
}
# Within a device pixel: Qt counts the window's place in whole logical pixels, one and a half
# device pixels each here, and maps each edge of a rectangle to device pixels on its own.
near() {  # near A B
  [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ] && echo yes || echo "no ($1, not $2)"
}
factor=$(fit_scale_factor "$percent")
# Logical pixels in device pixels, and back, as Qt rounds them.
device() {  # device LOGICAL
  awk -v v="$1" -v f="$factor" 'BEGIN { x = v * f; printf "%d\n", x < 0 ? -int(0.5 - x) : int(x + 0.5) }'
}
logical() {  # logical DEVICE
  awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d\n", int(v / f + 0.5) }'
}
# A screen reader reads each element's rectangle where the window draws it: the design at the
# zoom and from the margins at which it fills the client area, the last zoom asked for being
# REQUESTED percent (the fit rules' printer), each element drawn there (the design table's
# printer), in device pixels from the client area's place on the screen.
check_bounds() {  # check_bounds WHAT REQUESTED
  local client cx cy cw ch zoom ox oy element ex ey ew eh bx by bw bh
  client=$(fit_value client "$(wine_game_fit)")
  read -r cx cy cw ch <<<"$(_fit_numbers "$client")"
  read -r zoom ox oy <<<"$("$MINASERIA_WORK_AREA_FIT" --fit "$(design_window_size)" \
    "$(logical "$cw")x$(logical "$ch")" "$2")"
  echo "$1: the design at $zoom % in the client area $client, from $ox,$oy"
  design_load "$(awk -v z="$zoom" 'BEGIN { printf "%.17g", z / 100 }')" "$ox" "$oy"
  for element in "Picture1(40)" "Picture2(9)" "Text1" "Command1"; do
    read -r ex ey ew eh <<<"$(design_rect "$element")"
    read -r bx by bw bh <<<"$(bounds_of "$element")"
    check "$1: $element's rectangle for a screen reader: its width" yes \
      "$(near "$bw" "$(device "$ew")")"
    check "$1: $element's rectangle for a screen reader: its height" yes \
      "$(near "$bh" "$(device "$eh")")"
    check "$1: $element's rectangle for a screen reader: across" yes \
      "$(near "$bx" $((cx + $(device "$ex"))))"
    check "$1: $element's rectangle for a screen reader: down" yes \
      "$(near "$by" $((cy + $(device "$ey"))))"
  done
  design_load
}

wine "$MINASERIA_UIA_CLIENT" root
for key in ctrl+plus ctrl+plus; do zoom_press "$key"; done
check_bounds "at 150 %" 150

# At 200 %, the whole scale 300 %, the rectangles as at 150 %, and a click lands on what is
# drawn under the pointer: problem 1 set, a tile chosen and placed, each told as the game tells
# it.
for key in ctrl+plus ctrl+plus; do zoom_press "$key"; done
check_bounds "at 200 %" 200
read -r x y w _ <<<"$(_fit_numbers "$(fit_value client "$(wine_game_fit)")")"
scale=$((w / DESIGN_WINDOW_WIDTH))
check "at 200 %, three device pixels to the pixel" 3 "$scale"
for element in "問題セット" "palette tile 3" "cell 4"; do
  read -r cx cy <<<"$(design_centre "$element")"
  xdotool mousemove $((x + scale * cx)) $((y + scale * cy)) click 1
  sleep 0.5
done
# What the rules tell of those clicks, in the program's words (tests/spoken_words_printer.cpp),
# each once, as the stand-in logs them.
mapfile -t telling < <("$MINASERIA_SPOKEN_WORDS" play set tile:3 cell:4)
told_once() {  # told_once WORDS: whether the stand-in logged them in one notification
  [ "$(sed -n 's/^notification [^:]*: //p' "$log" | tr -d '\r' | grep -c -x -F "$1")" -eq 1 ]
}
all_told() {
  local words
  for words in "${telling[@]}"; do told_once "$words" || return 1; done
}
# The program tells them as it comes to the clicks: for at most 30 s.
for _ in $(seq 300); do
  ! all_told || break
  sleep 0.1
done
told=0
for words in "${telling[@]}"; do ! told_once "$words" || told=$((told + 1)); done
check "the clicks at 200 % told a problem set, a tile chosen and placed" 3 "$told"

# Resized by its edges to other proportions than the design's, which the window fills from the
# margins on either side: the rectangles move with the design.
resized=1800x1350
wine "$MINASERIA_WINDOW_PLACE" --resize "$resized"
for _ in $(seq 50); do
  [ "$(fit_value client "$(wine_game_fit)" | cut -d' ' -f2)" = "$resized" ] && break
  sleep 0.1
done
check_bounds "resized to $resized" 200

wine_close_game
[ "$failures" -eq 0 ]
