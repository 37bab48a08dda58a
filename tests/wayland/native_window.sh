#!/usr/bin/env bash
# The real program on a real Wayland compositor (Weston, headless), at scale 1 and at scale 2:
# it starts natively, its window's client area has its designed size in logical pixels and
# keeps it, resizable by the player, the app id is the desktop file's name, and the first frame on the compositor's output equals the
# golden picture of the window after start-up.
#
# Usage: native_window.sh PROGRAM DESKTOP_FILE GOLDEN_DIR
# With MINASERIA_KEEP_SCREENSHOTS=DIR the compositor's screenshots are kept there.
set -euo pipefail
program=$(realpath "$1")
desktop_file=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# The golden pictures of the Debian release this runs on (tests/goldens/releases.txt).
golden_dir=$(/usr/bin/python3 "$here/../lib/golden_sets.py" "$(realpath "$3")")
source "$here/../session/session.sh"
source "$here/compositor.sh"
skip_without_weston
source "$here/../lib/checks.sh"
source "$here/../lib/window_design.sh"
design_load
session_begin

app_id=$(basename "$desktop_file" .desktop)

# The client area as "WIDTHxHEIGHT at X,Y" from the view's opaque region, which Qt sets to
# exactly the window's content (the title bar it draws itself lies outside).
client_area() {
  toplevel_of "$program_pid" |
    awk '$1 == "opaque" { printf "%dx%d at %d,%d", $4 - $2, $5 - $3, $2, $3 }'
}

run_at_scale() {
  local scale=$1
  echo "== Weston at scale $scale"
  session_start_weston "$scale"
  start_protocol_dump
  # A Wayland session as a player's on a desktop other than GNOME: Qt's own choice applies.
  "$program" >"$SESSION_DIR/program-$scale.log" 2>&1 &
  program_pid=$!
  session_track "$program_pid"
  if ! wait_for_toplevel "$program_pid"; then
    cat "$SESSION_DIR/program-$scale.log" >&2
    check "a window on Weston at scale $scale" "a window" "none"
    return
  fi
  check "app id at scale $scale" "$app_id" "$(toplevel_of "$program_pid" | awk '$1 == "app_id" { print $2 }')"
  local area
  area=$(client_area)
  check "client area at scale $scale" "$(design_window_size)" "${area%% *}"

  local shot=$SESSION_DIR/screenshot-$scale.png
  weston_screenshot "$shot"
  local x_y=${area##* }
  if /usr/bin/python3 "$here/first_frame.py" "$shot" "${x_y%,*}" "${x_y#*,}" \
    "$scale" "$golden_dir" "$SESSION_DIR/first-frame-$scale-difference.png"; then
    check "first frame at scale $scale equals the golden" yes yes
  else
    check "first frame at scale $scale equals the golden" yes no
  fi
  if [ -n "${MINASERIA_KEEP_SCREENSHOTS:-}" ]; then
    mkdir -p "$MINASERIA_KEEP_SCREENSHOTS"
    cp "$SESSION_DIR"/*-"$scale".png "$MINASERIA_KEEP_SCREENSHOTS"/ 2>/dev/null || true
    cp "$SESSION_DIR"/*-"$scale"-difference.png "$MINASERIA_KEEP_SCREENSHOTS"/ 2>/dev/null || true
  fi

  # The size stays: the program asked for no size but its own, and after the screenshot's
  # repaint the compositor still shows the same client area. The player may resize it down to
  # the design at half its size (each side rounded up), and up without a limit (0, 0). Where the
  # compositor draws no frame, Qt draws one of its own, and Qt 6.8 asks for the size with that
  # frame too: the window geometry's size less the client area's.
  local half="$(((DESIGN_WINDOW_WIDTH + 1) / 2)), $(((DESIGN_WINDOW_HEIGHT + 1) / 2))"
  local geometry_width geometry_height client=${area%% *}
  read -r geometry_width geometry_height <<<"$(protocol_requests xdg_surface.set_window_geometry |
    tail -n1 | awk -F', ' 'NF == 4 { print $3, $4 }')"
  local framed_half="$(((DESIGN_WINDOW_WIDTH + 1) / 2 + ${geometry_width:-${client%x*}} - ${client%x*})), $(((DESIGN_WINDOW_HEIGHT + 1) / 2 + ${geometry_height:-${client#*x}} - ${client#*x}))"
  check "smallest size the program allows at scale $scale" "$half" \
    "$(protocol_requests xdg_toplevel.set_min_size | sed "s/^$framed_half\$/$half/" | sort -u |
      paste -sd/)"
  # No limit is 0, 0, or Qt's own largest widget size (16777215 a side), with its frame.
  check "largest size the program allows at scale $scale" "none" \
    "$(protocol_requests xdg_toplevel.set_max_size |
      awk -F', ' '{ print ($1 == 0 && $2 == 0) || ($1 >= 16777215 && $2 >= 16777215) ? "none" : $0 }' |
      sort -u | paste -sd/)"
  check "client area after a repaint at scale $scale" "$area" "$(client_area)"
  check "buffer scale at scale $scale" "$scale" "$(protocol_requests wl_surface.set_buffer_scale | sort -u | paste -sd/)"

  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  session_stop_weston
}

run_at_scale 1
run_at_scale 2
[ "$failures" -eq 0 ]
