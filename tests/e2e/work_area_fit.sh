#!/usr/bin/env bash
# The real program on the desktops that laptops ship with (tests/lib/desktops.sh), each on a
# private X server of its size behind a stand-in taskbar, at the desktop's scale as Qt's scale
# factor: the window opens where the work-area rule puts it (window/work_area_fit.h), the whole
# window inside the work area. Each desktop runs twice: with no window manager, where there is no
# frame and the window is its client area, and nobody is asked for one; and with a stand-in
# window manager (tests/session/stand_in_window_manager.py) that tells the program, before the
# window is mapped, the frame it will give it: GNOME's title bar. The stand-in does not
# reparent, so the whole window is the client area grown by that frame. Then: each side of a
# bordered frame counts where the window manager gives it; the zoom keys count the frame after
# the window is mapped; and with a window manager that never answers the window opens as without
# a frame.
#
#   work_area_fit.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
cd "$(dirname "$0")"
source ../lib/checks.sh
source ../lib/window_design.sh
source ../lib/desktops.sh
source ../lib/zoom_keys.sh
design_load

# GNOME's title bar on X11 and on XWayland, as _NET_FRAME_EXTENTS gives it to its windows.
GNOME_FRAME=0,37,0,0
# The desktops on which that title bar tips the opening zoom below the design's size; the
# others open at 100 %.
declare -A GNOME_ZOOM=(["1280x720 100 40"]=87.5 ["1920x1080 150 60"]=87.5)
# The client area "X,Y WIDTHxHEIGHT" grown by the frame "LEFT,TOP,RIGHT,BOTTOM".
grown_by() {  # grown_by CLIENT FRAME
  local x y width height left top right bottom
  read -r x y width height <<<"$(_fit_numbers "$1")"
  IFS=, read -r left top right bottom <<<"$2"
  echo "$((x - left)),$((y - top)) $((width + left + right))x$((height + top + bottom))"
}

# The program on a desktop of its own session, the stand-in window manager in MODE
# (session_stand_in_frames) started before it; sets CLIENT, the client area on the screen.
open_on_desktop() {  # open_on_desktop SCREEN PERCENT PANEL MODE
  local screen=$1 percent=$2 panel=$3
  source ../session/session.sh
  source ./x_window.sh
  session_begin
  if [ "$panel" -gt 0 ]; then
    session_start_x "$screen" "$panel"
  else
    session_start_x "$screen"
    SESSION_WORK_AREA="0,0 $screen"
  fi
  session_stand_in_frames "$4"
  QT_SCALE_FACTOR=$(fit_scale_factor "$percent")
  export QT_SCALE_FACTOR
  start_program "$program"
  CLIENT=$(x_window_rect)
}

# How often the stand-in heard WHAT ("request" or "map") of the program's window.
heard() {  # heard WHAT
  awk -v what="$1" -v window="$WINDOW_ID" '$1 == what && $2 == window {n++} END {print n + 0}' \
    "$SESSION_WINDOW_MANAGER_LOG"
}

# Milliseconds from the program's request for its frame to its window's map, as the stand-in
# heard them.
request_to_map_ms() {
  awk -v window="$WINDOW_ID" '$2 == window && !($1 in at) {at[$1] = $3}
    END {printf "%d\n", at["map"] - at["request"]}' "$SESSION_WINDOW_MANAGER_LOG"
}

# The zoom at which the rule opens the window with FRAME, in percent.
rule_zoom() {  # rule_zoom PERCENT FRAME
  local opening
  opening=$(fit_rule "$1" "$2" "$SESSION_WORK_AREA" | head -n1)
  echo "${opening##* }"
}

without_window_manager() {  # without_window_manager SCREEN PERCENT PANEL
  open_on_desktop "$1" "$2" "$3" none
  local what="$1 at $2 %, taskbar $3, no window manager"
  echo "$what: window $CLIENT, work area $SESSION_WORK_AREA"
  check "$what: requests for a frame" 0 "$(heard request)"
  check_fit "$what" "$2" "$CLIENT" "$CLIENT" "$SESSION_WORK_AREA"
  [ "$failures" -eq 0 ]
}

with_gnome_title_bar() {  # with_gnome_title_bar SCREEN PERCENT PANEL
  open_on_desktop "$1" "$2" "$3" "$GNOME_FRAME"
  local what="$1 at $2 %, taskbar $3, GNOME's title bar" window
  window=$(grown_by "$CLIENT" "$GNOME_FRAME")
  echo "$what: client area $CLIENT, window $window, work area $SESSION_WORK_AREA"
  check "$what: requests for the frame" 1 "$(heard request)"
  check "$what: the rule's zoom" "${GNOME_ZOOM["$*"]:-100}" "$(rule_zoom "$2" "$GNOME_FRAME")"
  check_fit "$what" "$2" "$window" "$CLIENT" "$SESSION_WORK_AREA"
  echo "$what: $(request_to_map_ms) ms from the request for the frame to the map"
  [ "$failures" -eq 0 ]
}

# Left, top, right and bottom all different, on a desktop where the bottom moves the window up
# and a title bar in any other side would not.
(
  frame=2,30,6,9
  open_on_desktop 1366x768 100 40 "$frame"
  window=$(grown_by "$CLIENT" "$frame")
  check "a frame of $frame: requests for it" 1 "$(heard request)"
  check_fit "1366x768 at 100 %, a frame of $frame" 100 "$window" "$CLIENT" "$SESSION_WORK_AREA"
  [ "$failures" -eq 0 ]
) || failures=$((failures + 1))

# Once the window is mapped, the zoom keys count the frame as Qt reads it from the window
# manager: Ctrl and plus leaves the window at 87.5 %, where without the title bar it would reach
# 100 %.
(
  open_on_desktop 1280x720 100 40 "$GNOME_FRAME"
  # The keys reach the window under the pointer: a click on its background just inside its
  # top-left corner, which stays inside it at these zooms, and which does nothing else.
  click_at 3 3
  keys=("ctrl+plus +" "ctrl+minus -" "ctrl+minus -" "ctrl+0 0" "ctrl+plus +")
  rules=()
  for key in "${keys[@]}"; do rules+=("${key#* }"); done
  mapfile -t expected < <(fit_rule 100 "$GNOME_FRAME" "$SESSION_WORK_AREA" "${rules[@]}")
  step=1
  for key in "${keys[@]}"; do
    want=${expected[$step]}
    zoom_press "${key% *}" "${want% *}"
    client=$(x_window_rect)
    check "GNOME's title bar, ${key% *} to ${want##* } %: the client area" "${want% *}" "$client"
    check_inside "GNOME's title bar, ${key% *}" "$(grown_by "$client" "$GNOME_FRAME")" \
      "$SESSION_WORK_AREA"
    step=$((step + 1))
  done
  [ "$failures" -eq 0 ]
) || failures=$((failures + 1))

# A window manager that lists the request but never answers it: the window opens as without a
# frame, once the program has given up waiting (how long that takes is the start-up
# benchmark's to measure, not this test's).
(
  open_on_desktop 1280x720 100 40 silent
  echo "a window manager that never answers: window $CLIENT," \
    "$(request_to_map_ms) ms from the request to the map"
  check "no answer: requests for the frame" 1 "$(heard request)"
  check_fit "1280x720 at 100 %, no answer" 100 "$CLIENT" "$CLIENT" "$SESSION_WORK_AREA"
  [ "$failures" -eq 0 ]
) || failures=$((failures + 1))

fit_each_desktop without_window_manager || failures=$((failures + 1))
fit_each_desktop with_gnome_title_bar || failures=$((failures + 1))
[ "$failures" -eq 0 ]
