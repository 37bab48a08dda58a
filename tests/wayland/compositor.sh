# Shell functions that read what the session's Weston (tests/session) knows and shows. Sourced
# by the Wayland tests. skip_without_weston skips the test (exit 77) where Weston or Qt's
# Wayland plugin is missing; ./test.sh installs both (scripts/packages.sh).

WESTON_PROTOCOL_PID=
WESTON_PROTOCOL_LOG=

skip_without_weston() {
  local missing=()
  command -v weston >/dev/null || missing+=(weston)
  command -v weston-screenshooter >/dev/null || missing+=(weston-screenshooter)
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    missing+=("Qt's Wayland plugin (qt6-wayland)")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Skipped: ${missing[*]} not installed"
  exit 77
}

# Every request and event of every client from here on, as the compositor saw them, into
# WESTON_PROTOCOL_LOG. The dump is on once it shows the traffic of a client that came after it;
# it ends with the compositor.
start_protocol_dump() {
  WESTON_PROTOCOL_LOG=$SESSION_DIR/protocol-$SESSION_WESTON_SCALE.log
  weston-debug proto -o "$WESTON_PROTOCOL_LOG" 2>/dev/null &
  WESTON_PROTOCOL_PID=$!
  session_track "$WESTON_PROTOCOL_PID"
  for _ in $(seq 50); do
    scene_graph >/dev/null
    [ -s "$WESTON_PROTOCOL_LOG" ] && return 0
    sleep 0.1
  done
  echo "Weston's protocol dump did not start" >&2
  return 1
}

# What Weston shows now: outputs, layers and each view with its position and opaque region.
scene_graph() {
  weston-debug scene-graph 2>/dev/null
}

# The scene graph's record of the top-level window of process PID, one line a field:
#   app_id ID / position X Y / opaque X0 Y0 X1 Y1 (logical pixels)
# Prints nothing while that process shows no window.
toplevel_of() {  # toplevel_of PID
  scene_graph | awk -v pid="$1" '
    /^\tView / { mine = ($0 ~ "role xdg_toplevel, PID " pid ",") }
    mine && /^\tView / {
      app_id = $0
      if (sub(/.* of /, "", app_id) && sub(/, 0x[0-9a-f]*\):$/, "", app_id)) print "app_id", app_id
    }
    mine && /^\t\tposition:/ { gsub(/[(),]/, " "); print "position", $2, $3 }
    mine && /^\t\t\[opaque:/ { gsub(/[][(),:>-]/, " "); print "opaque", $2, $3, $4, $5 }'
}

# Waits until process PID shows its window with an opaque region, that is until its first
# frame is on the screen. Fails after 30 s or when the process ends.
wait_for_toplevel() {  # wait_for_toplevel PID
  for _ in $(seq 300); do
    toplevel_of "$1" | grep -q '^opaque ' && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Saves what the output shows, in device pixels, through Weston's screenshooter.
weston_screenshot() {  # weston_screenshot FILE
  local dir
  dir=$(mktemp -d -p "$SESSION_DIR")
  (cd "$dir" && weston-screenshooter) || return 1
  mv "$dir"/wayland-screenshot-*.png "$1"
  rmdir "$dir"
}

# The arguments of every request INTERFACE.REQUEST that the program sent since the protocol
# dump started, one line each, e.g. protocol_requests xdg_toplevel.set_app_id. The program is
# the client that made a top-level window: Weston's own helpers and tools make none. Weston 14
# writes the client's process after it ("client 0x55d0 (PID 86) rq ..."), Weston 10 does not.
protocol_requests() {  # protocol_requests INTERFACE.REQUEST
  local client pid='\( (PID [0-9]*)\)\?'
  client=$(sed -n "s/.* client \\(0x[0-9a-f]*\\)$pid rq xdg_surface@[0-9]*\\.get_toplevel(.*/\\1/p" \
    "$WESTON_PROTOCOL_LOG" | head -n1)
  [ -n "$client" ] || return 0
  sed -n "s/.* client $client$pid rq ${1%%.*}@[0-9]*\\.${1#*.}(\\(.*\\))\$/\\2/p" "$WESTON_PROTOCOL_LOG"
}
