#!/usr/bin/env bash
# The real program on a private X server, with a stand-in of the desktop's settings portal on the
# session's bus (tests/session/stand_in_settings_portal.py): as the desktop switches its contrast
# setting while the game runs, the window draws at once the golden pictures that the offscreen
# tests record for the design and for GNOME's two contrast themes: GNOME's High Contrast
# switch turns the light one on, the desktop's dark preference makes it the dark one, and the
# switch off brings the design back. The problem field is left out of the pictures: it has the
# keyboard focus, where its caret blinks.
#
#   contrast.sh PROGRAM GOLDEN_DIR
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
design_load

session_begin
session_start_x
/usr/bin/python3 ../session/stand_in_settings_portal.py \
  --set org.gnome.desktop.a11y.interface high-contrast false >"$SESSION_DIR/portal.log" 2>&1 &
session_track $!
session_wait_for_line "$SESSION_DIR/portal.log" $! 10 || {
  cat "$SESSION_DIR/portal.log" >&2
  exit 1
}

# As the desktop's settings change a value: the portal takes it and announces it.
desktop_sets() {  # desktop_sets NAMESPACE KEY VARIANT (in gdbus's form: "<true>")
  gdbus call --session --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop \
    --method jp.example.Minaseria.SettingsPortalStandIn.Set "$1" "$2" "$3" >/dev/null
}
# The window redraws when the program has heard the portal's news: the test waits for it.
check_shows() {  # check_shows WHAT GOLDEN
  if x_wait_for_window "$SESSION_DIR/screen.png" "$goldens/1x/$2.png" "problem field"; then
    check "$1: the window draws $2" yes yes
  else
    check "$1: the window draws $2" yes no
  fi
}

start_program "$program"
click_at 3 3  # the keyboard focus, as a player's window has it
check_shows "no contrast theme" 01-start-up
desktop_sets org.gnome.desktop.a11y.interface high-contrast "<true>"
check_shows "High Contrast switched on" contrast-light-01-start-up
desktop_sets org.freedesktop.appearance color-scheme "<uint32 1>"
check_shows "the desktop prefers dark" contrast-dark-01-start-up
desktop_sets org.gnome.desktop.a11y.interface high-contrast "<false>"
check_shows "High Contrast switched off" 01-start-up

close_window
[ "$failures" -eq 0 ]
