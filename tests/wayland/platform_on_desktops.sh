#!/usr/bin/env bash
# Which display the program's window appears on, in a Wayland session that offers both a
# Wayland display (Weston) and an X display (Xvfb, standing in for XWayland), by desktop: where
# the program's choice of platform (window/platform_choice.h, told by PRINTER for the Qt it runs
# on) puts it, through X on GNOME with a Qt that has no title bar for GNOME's compositor (before
# 6.5), else natively, as Qt itself chooses in a Wayland session; and wherever the player set
# QT_QPA_PLATFORM, where the player said.
#
# Usage: platform_on_desktops.sh PROGRAM PRINTER
set -euo pipefail
program=$(realpath "$1")
printer=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/../session/session.sh"
source "$here/compositor.sh"
skip_without_weston
source "$here/../lib/checks.sh"

x_window_of() {  # x_window_of PID
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1
}

# Prints where process PID shows its window, "x11" or "wayland" (or "both"), once it shows one;
# "none" if it shows none within 30 s.
window_display() {  # window_display PID
  local on_x on_wayland
  for _ in $(seq 300); do
    on_x=$(x_window_of "$1")
    on_wayland=$(toplevel_of "$1" | grep -c '^opaque ' || true)
    if [ -n "$on_x" ] && [ "$on_wayland" -gt 0 ]; then
      echo both && return
    elif [ -n "$on_x" ]; then
      echo x11 && return
    elif [ "$on_wayland" -gt 0 ]; then
      echo wayland && return
    fi
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  echo none
}

session_begin
session_start_weston 1
session_start_x

# The display that the program's choice, else the player's, else Qt's own puts the window on.
expected_display() {  # expected_display DESKTOP PLAYERS_PLATFORM
  local choice
  choice=$("$printer" "$1" "$2")
  case "${choice:-${2:-wayland}}" in
    xcb*) echo x11 ;;
    wayland*) echo wayland ;;
    *) echo "unknown platform '$choice'" ;;
  esac
}

#    XDG_CURRENT_DESKTOP  the player's QT_QPA_PLATFORM
cases=(
  "GNOME               -"
  "KDE                 -"
  "GNOME               wayland"
  "KDE                 xcb"
)
for row in "${cases[@]}"; do
  read -r desktop players_platform <<<"$row"
  [ "$players_platform" != - ] || players_platform=
  expected=$(expected_display "$desktop" "$players_platform")
  settings=(XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP="$desktop")
  [ -z "$players_platform" ] || settings+=(QT_QPA_PLATFORM="$players_platform")
  env "${settings[@]}" "$program" >"$SESSION_DIR/program.log" 2>&1 &
  program_pid=$!
  session_track "$program_pid"
  shown_on=$(window_display "$program_pid")
  [ "$shown_on" != none ] || cat "$SESSION_DIR/program.log" >&2
  check "${settings[*]}: the window's display" "$expected" "$shown_on"
  if [ "$shown_on" = x11 ]; then
    # The window class that the desktop entry's StartupWMClass names.
    check "${settings[*]}: window class" 'WM_CLASS(STRING) = "minaseria", "minaseria"' \
      "$(xprop -id "$(x_window_of "$program_pid")" WM_CLASS)"
  fi
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
done
[ "$failures" -eq 0 ]
