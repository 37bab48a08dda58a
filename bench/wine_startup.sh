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
source "$root/build/windows/windows_build.sh"
source "$root/tests/windows/wine.sh"
probe=$root/build/default/bench/startup_probe
for needed in "$MINASERIA_WINDOWS_STAGE/minaseria.exe" "${MINASERIA_BARE_WINDOW:-bare_window.exe}" \
  "${MINASERIA_TEXT_WINDOW:-text_window.exe}" "$probe"; do
  [ -e "$needed" ] || { echo "wine_startup.sh: $needed is missing" >&2 && exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/minaseria-wine-bench.XXXXXX")
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
wine_environment "$work/wine" "$work/home"
unset DISPLAY
wine_make_prefix "$work/wineboot.log"
wine_keep_server

# Each program starts through a launcher that sets its Wine environment itself: the benchmark's
# session drops every WINE* variable of its caller. The baselines are linked with the same
# static Qt as the game, and start from its folder as it does.
launcher() {  # launcher NAME [PROGRAM]
  cat >"$work/$1" <<LAUNCHER
#!/usr/bin/env bash
source '$root/tests/windows/wine.sh'
wine_environment '$WINEPREFIX' '$HOME'
wine_exec_game '$MINASERIA_WINDOWS_STAGE'${2:+ '$2'}
LAUNCHER
  chmod +x "$work/$1"
}
launcher game
launcher bare "$MINASERIA_BARE_WINDOW"
launcher text "$MINASERIA_TEXT_WINDOW"

/usr/bin/python3 "$root/bench/startup.py" --baseline "$work/bare" --text-window "$work/text" \
  --solo '' --probe "$probe" "$@" "$work/game"
