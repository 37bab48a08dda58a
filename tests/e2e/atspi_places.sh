#!/usr/bin/env bash
# Where a magnifier and a screen reader's review find the window's elements through AT-SPI, on a
# private X server of 2560 x 1600 device pixels at a desktop scale of PERCENT (Qt's scale factor),
# with no window manager or with the stand-in one that tells the program its frame (FRAME,
# tests/session/stand_in_window_manager.py), the accessibility bus switched on: the client
# atspi_places.py zooms and resizes the window and compares what AT-SPI tells with where the
# window draws each element.
#
#   atspi_places.sh PROGRAM PERCENT FRAME|none
set -euo pipefail
program=$(realpath "$1")
percent=$2
frame=$3
cd "$(dirname "$0")"
source ../session/session.sh
source ./x_window.sh
source ../lib/desktops.sh

screen=2560x1600
session_begin
session_start_x "$screen"
session_stand_in_frames "$frame"
session_start_atspi
QT_SCALE_FACTOR=$(fit_scale_factor "$percent")
export QT_SCALE_FACTOR
start_program "$program"
export WINDOW_ID
[ "$frame" != none ] || frame=0,0,0,0
status=0
/usr/bin/python3 ./atspi_places.py "$percent" "$frame" "0,0 $screen" "$(basename "$program")" ||
  status=$?
close_window || status=$?
exit "$status"
