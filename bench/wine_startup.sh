#!/usr/bin/env bash
# Start-up of the Windows build under Wine: the game from its folder as the zip ships it, beside
# a bare Qt window and the one-line text window built the same way (bare_window.exe and
# text_window.exe of build/windows), measured by bench/startup.py and the Linux build's
# probe on a private X server. One fresh Wine prefix with IPAPGothic serves the whole batch, its
# server kept running as a desktop's Wine would be.
#
#   bench/wine_startup.sh [startup.py options]     after scripts/windows.sh and the Linux build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows_build=$root/build/windows
folder=$windows_build/stage/minaseria-$(sed -n 's/^project(minaseria VERSION \([0-9.]*\).*/\1/p' \
  "$root/CMakeLists.txt")-windows-x64
for needed in "$folder/minaseria.exe" "$windows_build/bare_window.exe" \
  "$root/build/default/bench/startup_probe"; do
  [ -e "$needed" ] || { echo "wine_startup.sh: $needed is missing" >&2 && exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/minaseria-wine-bench.XXXXXX")
export WINEPREFIX=$work/wine HOME=$work/home WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$HOME"
unset DISPLAY
wineboot --init >"$work/wineboot.log" 2>&1
wineserver -w
cp /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wineserver -p
wine cmd /c exit >/dev/null 2>&1

# Each program starts through a launcher that sets its Wine environment itself: the benchmark's
# session drops every WINE* variable of its caller. The baselines are linked with the same
# static Qt as the game.
windows_folder="Z:$(echo "$folder" | tr / '\\')"
launcher() {  # launcher NAME PROGRAM
  cat >"$work/$1" <<LAUNCHER
#!/bin/sh
export WINEPREFIX='$WINEPREFIX' HOME='$HOME' WINEDEBUG=-all
export WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
export WINEPATH='$windows_folder' WINEQT_PLUGIN_PATH='$windows_folder'
cd '$folder' && exec wine '$2'
LAUNCHER
  chmod +x "$work/$1"
}
launcher game ./minaseria.exe
launcher bare "$windows_build/bare_window.exe"
launcher text "$windows_build/text_window.exe"

/usr/bin/python3 "$root/bench/startup.py" --baseline "$work/bare" --text-window "$work/text" \
  --solo '' --probe "$root/build/default/bench/startup_probe" "$@" "$work/game"
