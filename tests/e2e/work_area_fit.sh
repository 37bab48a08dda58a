#!/usr/bin/env bash
# The real program on the desktops that laptops ship with (tests/lib/desktops.sh), each on a
# private X server of its size behind a stand-in taskbar, at the desktop's scale as Qt's scale
# factor: the window opens where the work-area rule puts it (window/work_area_fit.h), inside the
# work area. With no window manager there is no frame: the window is its client area.
#
#   work_area_fit.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
cd "$(dirname "$0")"
source ../lib/checks.sh
source ../lib/window_design.sh
source ../lib/desktops.sh
design_load

# One desktop in a session of its own; runs in a subshell, whose status is the result.
one_desktop() {  # one_desktop SCREEN PERCENT PANEL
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
  QT_SCALE_FACTOR=$(fit_scale_factor "$percent")
  export QT_SCALE_FACTOR
  start_program "$program"
  local client
  client=$(x_window_rect)
  echo "$screen at $percent %, taskbar $panel: window $client, work area $SESSION_WORK_AREA"
  check_fit "$screen at $percent %" "$percent" "$client" "$client" "$SESSION_WORK_AREA"
  [ "$failures" -eq 0 ]
}

fit_each_desktop one_desktop
