#!/usr/bin/env bash
# Takes a picture of the Windows build under Wine after 問題セット: its client area, which is
# the whole X window where no window manager runs, in a fresh prefix with IPAPGothic.
# Usage: tools/wine_screenshot.sh [program_folder [output.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath "${1:-build/windows/stage/minaseria-1.0.0-windows-x64}")
output=$(realpath -m "${2:-docs/windows-wine.png}")
window_place=$(realpath build/windows/window_place.exe)
source tests/windows/wine_session.sh
wine_session_begin
wine_keep_server
(cd "$folder" && exec wine ./minaseria.exe) >/dev/null 2>&1 &
session_track $!
wine "$window_place" >/dev/null
sleep 1
window_id=$(xdotool search --name 'quvel-58' | head -n1)
read -r x y < <(xwininfo -id "$window_id" | awk '/Absolute upper-left X/ {x=$NF}
  /Absolute upper-left Y/ {y=$NF} END {print x, y}')
xdotool mousemove $((64 + 604)) $((102 + 64)) click 1  # 問題セット
sleep 1
mkdir -p "$(dirname "$output")"
import -silent -window "$window_id" "$output"
wine "$window_place" --close
echo "wrote $output (window at $x,$y)"
