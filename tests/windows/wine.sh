# Shell functions that run Windows programs under Wine in a private desktop session: the
# session's own X server (tests/session), a fresh Wine prefix and home folder inside the
# session's folder, with IPAPGothic in the prefix's Fonts folder (a new prefix has no Japanese
# font), and the Wine server ended with the session. Sourced by the Wine tests.

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../session/session.sh"

# IPAPGothic, drawn to the metrics of the game's first font.
WINE_JAPANESE_FONT=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf

wine_session_begin() {
  session_begin
  session_start_x
  export WINEPREFIX=$SESSION_DIR/wine HOME=$SESSION_DIR/home WINEDEBUG=-all
  # No Mono or Gecko installer dialogs in the new prefix, and no menu entries on the Linux
  # desktop for the Start-menu shortcuts the installer makes.
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
  mkdir -p "$HOME"
  session_at_exit 'wineserver -k 2>/dev/null'
  wineboot --init >"$SESSION_DIR/wineboot.log" 2>&1
  wineserver -w
  cp "$WINE_JAPANESE_FONT" "$WINEPREFIX/drive_c/windows/Fonts/"
}

# One server for the rest of the test, warmed up by a first program, so that the test's steps
# do not wait for Wine's start. (wineserver -w would then wait for ever.)
wine_keep_server() {
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1
}

# The Windows path of a file or folder of this machine (Wine's drive Z: is the root).
windows_path() {
  printf 'Z:%s' "$(realpath "$1" | tr / '\\')"
}
