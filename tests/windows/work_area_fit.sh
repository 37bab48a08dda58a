#!/usr/bin/env bash
# The Windows program under Wine on the desktops that laptops ship with (tests/lib/desktops.sh),
# each on a private X server of its size behind a stand-in taskbar, at the desktop's scale as the
# prefix's dots per inch (LogPixels: 96 at 100 %, 144 at 150 %): Wine tells the program the work
# area and the resolution expected, and the window, title bar and frame counted, opens where the
# work-area rule puts it (window/work_area_fit.h), inside the work area. What Windows tells comes
# from tests/windows/window_place.cpp, in device pixels. One prefix serves every desktop, with a
# server of its own on each, as one user's Wine on one machine logged in at each in turn.
#
#   work_area_fit.sh WINDOWS_BUILD_FILE
set -euo pipefail
source "$1"
cd "$(dirname "$0")"
source ./wine.sh
source ../lib/window_design.sh
source ../lib/desktops.sh
export MINASERIA_WINDOW_DESIGN
design_load


# One desktop in a session of its own; runs in a subshell, whose status is the result.
one_desktop() {  # one_desktop SCREEN PERCENT PANEL
  local screen=$1 percent=$2 panel=$3 dpi=$((96 * $2 / 100))
  if [ "$panel" -gt 0 ]; then
    wine_session_begin "$screen" "$panel"
  else
    wine_session_begin "$screen"
    SESSION_WORK_AREA="0,0 $screen"
  fi
  # Read by each Windows program as it starts, as Windows' display scale.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine_keep_server

  wine_start_game
  local answer
  answer=$(wine_game_fit || true)
  local what="$screen at $percent %"
  echo "$what, taskbar $panel: window $(fit_value window "$answer")," \
    "client area $(fit_value client "$answer"), work area $(fit_value 'work area' "$answer")"
  check "$what: Wine's dots per inch" "$dpi" "$(fit_value dpi "$answer")"
  check "$what: Wine's work area" "$SESSION_WORK_AREA" "$(fit_value 'work area' "$answer")"
  check "$what: the monitor's work area" "$SESSION_WORK_AREA" \
    "$(fit_value 'monitor work area' "$answer")"
  check_fit "$what" "$percent" "$(fit_value window "$answer")" "$(fit_value client "$answer")" \
    "$SESSION_WORK_AREA"
  wine_close_game "$what"
  [ "$failures" -eq 0 ]
}

wine_kept_prefix_begin
fit_each_desktop one_desktop
