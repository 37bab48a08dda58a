# A stand-in for tests/session/session.sh until that lands: the same functions, as far as the
# Wine tests use them (a private folder and environment, a private Xvfb, steps at exit).

SESSION_DIR=
SESSION_XVFB_PID=
SESSION_PIDS=()
SESSION_AT_EXIT=()

session_begin() {
  SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/minaseria-session.XXXXXX")
  trap session_end EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  local name
  for name in $(compgen -e); do
    case "$name" in
      DISPLAY | XAUTHORITY | WAYLAND_* | DBUS_* | XDG_* | QT_* | LANG | LANGUAGE | LC_* | WINE*)
        unset "$name" ;;
    esac
  done
  export LANG=C.UTF-8
  mkdir -m 700 "$SESSION_DIR/runtime"
  export XDG_RUNTIME_DIR=$SESSION_DIR/runtime
}

session_start_x() {
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -nocursor -noreset \
    3>"$SESSION_DIR/display" >/dev/null 2>"$SESSION_DIR/xvfb.log" &
  SESSION_XVFB_PID=$!
  for _ in $(seq 150); do
    [ -s "$SESSION_DIR/display" ] && break
    sleep 0.1
  done
  [ -s "$SESSION_DIR/display" ] || { cat "$SESSION_DIR/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$SESSION_DIR/display")"
}

session_track() { SESSION_PIDS+=("$1"); }
session_at_exit() { SESSION_AT_EXIT+=("$1"); }

session_end() {
  local status=$? index pid
  trap - EXIT
  for ((index = ${#SESSION_AT_EXIT[@]} - 1; index >= 0; index--)); do
    eval "${SESSION_AT_EXIT[$index]}" || true
  done
  for pid in "${SESSION_PIDS[@]}"; do
    kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  [ -n "$SESSION_XVFB_PID" ] && kill "$SESSION_XVFB_PID" 2>/dev/null && wait "$SESSION_XVFB_PID"
  [ -n "$SESSION_DIR" ] && rm -rf "$SESSION_DIR"
  exit "$status"
}
