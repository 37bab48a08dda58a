#!/usr/bin/env bash
# Takes a picture of the Windows build under Wine after 問題セット: its client area, which is
# the whole X window where no window manager runs, in a fresh prefix with IPAPGothic.
# Usage: tools/wine_screenshot.sh [program_folder [output.png]]     after scripts/windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source build/windows/windows_build.sh
folder=$(realpath "${1:-$MINASERIA_WINDOWS_STAGE}")
output=$(realpath -m "${2:-docs/windows-wine.png}")
source tests/windows/wine.sh
source tests/lib/window_design.sh
design_load
wine_session_begin
wine_keep_server
wine_start_game "$folder"
sleep 1
window_id=$(wine_game_x_window)
read -r x y < <(xwininfo -id "$window_id" | awk '/Absolute upper-left X/ {x=$NF}
  /Absolute upper-left Y/ {y=$NF} END {print x, y}')
read -r button_x button_y <<<"$(design_centre "問題セット")"
xdotool mousemove $((x + button_x)) $((y + button_y)) click 1
sleep 1
mkdir -p "$(dirname "$output")"
import -silent -window "$window_id" "$output"
wine_close_game
echo "wrote $output (window at $x,$y)"
