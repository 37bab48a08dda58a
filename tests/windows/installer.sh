#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh prefix: it installs silently for the user alone,
# its Start-menu shortcut starts the game, and its uninstaller removes every file, folder,
# shortcut and registry entry it made.
#
#   installer.sh WINDOWS_BUILD_FILE
set -euo pipefail
source "$1"
cd "$(dirname "$0")"
source ./wine.sh
source ../lib/window_design.sh
design_load

wine_session_begin

user_dir=$WINEPREFIX/drive_c/users/$(id -un)
install_dir=$user_dir/AppData/Local/Programs/Minaseria
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ミナセリア.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Minaseria'

# Every file and folder of the prefix's drive but the temporary folders, where the uninstaller
# runs a copy of itself.
drive_contents() {
  (cd "$WINEPREFIX/drive_c" && find . -ipath '*/temp' -prune -o -print | sort)
}
exists() { [ -e "$1" ] && echo yes || echo no; }
registered() { wine reg query "$uninstall_key" /v DisplayName >/dev/null 2>&1 && echo yes || echo no; }

drive_contents >"$SESSION_DIR/before"

wine "$MINASERIA_WINDOWS_INSTALLER" /S
timeout 120 wineserver -w
check "the program installed in the user's programs folder" yes "$(exists "$install_dir/minaseria.exe")"
check "Qt's licence and relinking note installed" yes "$(exists "$install_dir/licenses/qt/QT-SOURCE.txt")"
check "the Start-menu shortcut ミナセリア" yes "$(exists "$shortcut")"
check "the entry in the installed programs list" yes "$(registered)"

wine start /unix "$shortcut"
place=$(wine "$MINASERIA_WINDOW_PLACE" | tr -d '\r' || true)
check "the shortcut opens the game's window" \
  "$DESIGN_WINDOW_X,$DESIGN_WINDOW_Y $(design_window_size)" "$place"
[ -z "$place" ] || wine "$MINASERIA_WINDOW_PLACE" --close
timeout 120 wineserver -w

wine "$install_dir/uninstall.exe" /S
timeout 120 wineserver -w
check "the program's folder removed" no "$(exists "$install_dir")"
check "the shortcut removed" no "$(exists "$shortcut")"
check "the installed programs entry removed" no "$(registered)"
drive_contents >"$SESSION_DIR/after"
check "files and folders left behind or removed" "" \
  "$(diff "$SESSION_DIR/before" "$SESSION_DIR/after" | grep '^[<>]' | tr '\n' ' ')"

[ "$failures" -eq 0 ]
