# The one Wine environment of everything that runs the Windows build under Wine: the test
# programs (wine-run, ctest's emulator), the window and installer tests, the start-up benchmark
# and the screenshot tool. Sourced (bash).
#
#   wine_environment PREFIX HOME   points Wine at a prefix and a home folder of its own, with
#                                  none of the caller's WINE* variables
#   wine_pass_qt_variables         hands the caller's QT_* variables on to the Windows program
#   wine_make_prefix LOG           makes the prefix, with the Japanese font in it
#   wine_keep_server [SECONDS]     one server for what follows, warmed up by a first program
#   wine_session_begin [WxH [PANEL]]
#                                  all of it for a test: a private desktop session with its X
#                                  server (tests/session; 1280x1024 unless given, with a
#                                  stand-in taskbar where asked), a fresh prefix inside the
#                                  session's folder, and its server ended with the session
#   wine_kept_prefix_begin         for a test of many such sessions, each in a subshell: a
#                                  session without a display whose folder keeps one prefix,
#                                  which every wine_session_begin within it then uses afresh
#   wine_use_uia_standin DLL       the recording UI Automation stand-in in place of Wine's own
#                                  (tests/windows/uia_standin.cpp), in this prefix only
#   wine_exec_game [FOLDER [PROGRAM]]
#                                  the game as a player starts it, from the zip's folder, in
#                                  place of the calling shell
#   wine_start_game [FOLDER]       the game in the background, in the session, until its
#                                  window is there
#   wine_close_game [WHAT]         closes its window, waits for the program to end, and
#                                  checks that it ended well (tests/lib/checks.sh)
#   wine_game_x_window             the X window that Wine shows the game's window in, by its
#                                  caption (the window's design loaded)
#   wine_game_fit                  what Windows tells of the game's window: its client area, the
#                                  whole window, the work areas and the dots per inch, a line
#                                  each (tests/windows/window_place.cpp --fit)
#   fit_value NAME ANSWER          the value of line NAME in such an answer
#   windows_path FILE              a file of this machine as the Windows program names it

wine_here=$(dirname "${BASH_SOURCE[0]}")
source "$wine_here/../session/session.sh"
source "$wine_here/../lib/checks.sh"

# IPAPGothic, drawn to the metrics of the game's first font: a new prefix has no Japanese font.
WINE_JAPANESE_FONT=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf

wine_environment() {  # wine_environment PREFIX HOME
  local name
  for name in $(compgen -e); do
    case "$name" in
      WINE*) unset "$name" ;;
    esac
  done
  export WINEPREFIX=$1 HOME=$2 WINEDEBUG=-all
  # No Mono or Gecko installer dialogs in a new prefix, and no menu entries on the Linux
  # desktop for the Start-menu shortcuts the installer makes.
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
  mkdir -p "$HOME"
}

# Wine passes no QT_* variable to a Windows program, but passes WINEQT_X on as QT_X.
wine_pass_qt_variables() {
  local name
  for name in $(compgen -e); do
    case "$name" in
      QT_*) export "WINE$name=${!name}" && unset "$name" ;;
    esac
  done
}

wine_make_prefix() {  # wine_make_prefix LOG
  if ! wineboot --init >"$1" 2>&1; then
    echo "wine: making the prefix $WINEPREFIX failed; see $1" >&2
    return 1
  fi
  wineserver -w
  cp "$WINE_JAPANESE_FONT" "$WINEPREFIX/drive_c/windows/Fonts/"
}

# The server lingers SECONDS after the last program, or until it is killed; the warm-up starts
# Wine's services, so that later steps need not wait for them. (wineserver -w would then wait
# for as long.) Only a warm-up: should Wine fail here (its rare crash at a process's exit can hit
# this small program too), what follows starts the services all the same.
wine_keep_server() {  # wine_keep_server [SECONDS]
  wineserver "-p${1:-}" >/dev/null 2>&1 || true  # fails when it runs already
  wine cmd /c exit >/dev/null 2>&1 ||
    echo "wine: warming Wine up ended with status $?; going on all the same" >&2
}

WINE_KEPT_FOLDER=

wine_session_begin() {  # wine_session_begin [WIDTHxHEIGHT [PANEL]]
  session_begin
  session_start_x "$@"
  local folder=${WINE_KEPT_FOLDER:-$SESSION_DIR}
  wine_environment "$folder/wine" "$folder/home"
  # A server kept running ends only so; the kill returns once it has ended, so that a session
  # after this one in the same prefix starts a server of its own, on its own X server.
  session_at_exit 'wineserver -k 2>/dev/null'
  [ -n "$WINE_KEPT_FOLDER" ] || wine_make_prefix "$SESSION_DIR/wineboot.log"
}

# Making a prefix takes Wine most of a test's time. A session begun within this one, in a
# subshell, has a private folder, bus and X server of its own, and its Wine a server of its own
# on that X server, in the prefix kept here.
wine_kept_prefix_begin() {
  session_begin
  wine_environment "$SESSION_DIR/wine" "$SESSION_DIR/home"
  session_at_exit 'wineserver -k 2>/dev/null'
  wine_make_prefix "$SESSION_DIR/wineboot.log"
  WINE_KEPT_FOLDER=$SESSION_DIR
}

# Programs load uiautomationcore.dll from the system folder only (Qt's bridge does), so the
# stand-in goes there, and is taken before Wine's built-in one. Its log and command file lie
# beside it.
wine_use_uia_standin() {  # wine_use_uia_standin DLL
  WINE_UIA_FOLDER=$WINEPREFIX/drive_c/windows/system32
  cp "$1" "$WINE_UIA_FOLDER/uiautomationcore.dll"
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uiautomationcore=n"
}

# The game from its folder as the zip ships it (the build's own unless FOLDER), or PROGRAM from
# that folder in its place: the start-up benchmark's baselines. Needs the build's
# windows_build.sh sourced.
wine_exec_game() {  # wine_exec_game [FOLDER [PROGRAM]]
  cd "${1:-$MINASERIA_WINDOWS_STAGE}" && exec wine "${2:-./minaseria.exe}"
}

# Starts the game in the session (wine_session_begin), its output in the session's
# program.log, and waits for its window (tests/windows/window_place.cpp). Sets WINE_GAME_PID,
# and WINE_GAME_CLIENT_AREA to where the window's client area opened, "X,Y WIDTHxHEIGHT" in
# device pixels. Fails, with the program's output, where no window came.
wine_start_game() {  # wine_start_game [FOLDER]
  (wine_exec_game "$@") >"$SESSION_DIR/program.log" 2>&1 &
  WINE_GAME_PID=$!
  session_track "$WINE_GAME_PID"
  local place
  if ! place=$(wine "$MINASERIA_WINDOW_PLACE"); then
    cat "$SESSION_DIR/program.log" >&2
    echo "wine: the game's window did not open" >&2
    return 1
  fi
  WINE_GAME_CLIENT_AREA=${place//$'\r'/}
}

# Asks the game's window to close, as its title bar's close button does, waits up to ten
# seconds for the program to end, and checks that it ended with status 0 (WHAT: as the check's
# prefix).
wine_close_game() {  # wine_close_game [WHAT]
  local ending="still running"
  wine "$MINASERIA_WINDOW_PLACE" --close || true  # where the window is gone, the wait tells
  if timeout 10 tail --pid="$WINE_GAME_PID" -f /dev/null; then
    local status=0
    wait "$WINE_GAME_PID" || status=$?
    ending="ended, status $status"
  fi
  check "${1:+$1: }closing the window ends the program" "ended, status 0" "$ending"
}

wine_game_fit() {
  wine "$MINASERIA_WINDOW_PLACE" --fit | tr -d '\r'
}

fit_value() {  # fit_value NAME ANSWER
  echo "$2" | sed -n "s/^$1: //p"
}

wine_game_x_window() {
  xdotool search --name "$DESIGN_CAPTION" | head -n1
}

windows_path() {  # windows_path FILE
  printf 'Z:%s' "$(realpath "$1" | tr / '\\')"
}
