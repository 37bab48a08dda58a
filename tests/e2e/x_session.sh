# Shell functions that run the real program on a private X server (Xvfb) and look at the
# screen. Sourced by the end-to-end test and the screenshot tool.

X_SESSION_DIR=$(mktemp -d)
XVFB_PID=
PROGRAM_PID=
WINDOW_ID=
WINDOW_X=0
WINDOW_Y=0

stop_x_session() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$X_SESSION_DIR"
}
trap stop_x_session EXIT

# Starts Xvfb on a display number it picks itself (so parallel runs never collide).
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$X_SESSION_DIR/display" \
    2>"$X_SESSION_DIR/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$X_SESSION_DIR/display" ] && break
    sleep 0.1
  done
  [ -s "$X_SESSION_DIR/display" ] || { cat "$X_SESSION_DIR/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$X_SESSION_DIR/display")"
}

# Starts the program and waits for its window; sets WINDOW_ID and the client area's
# screen position WINDOW_X, WINDOW_Y.
start_program() {
  QT_QPA_PLATFORM=xcb "$1" >"$X_SESSION_DIR/program.log" 2>&1 &
  PROGRAM_PID=$!
  WINDOW_ID=$(timeout 30 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n1)
  [ -n "$WINDOW_ID" ] || { cat "$X_SESSION_DIR/program.log" >&2; return 1; }
  WINDOW_X=$(xwininfo -id "$WINDOW_ID" | awk '/Absolute upper-left X/ {print $NF}')
  WINDOW_Y=$(xwininfo -id "$WINDOW_ID" | awk '/Absolute upper-left Y/ {print $NF}')
  sleep 0.5  # the first paint
}

# Clicks the left button at a point given in window coordinates.
click_at() {
  xdotool mousemove "$((WINDOW_X + $1))" "$((WINDOW_Y + $2))" click 1
  sleep 0.3
}

# Saves the whole screen.
screenshot() {
  import -window root "$1"
}

# Prints "r,g,b" of the pixel at a point in window coordinates of a screenshot.
pixel_at() {
  local x=$((WINDOW_X + $2)) y=$((WINDOW_Y + $3))
  convert "$1" -format \
    "%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)]" \
    info:
}

# Asks the window to close, as a window manager's close button does, and waits for the
# program to end.
close_window() {
  /usr/bin/python3 - "$WINDOW_ID" <<'PY'
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                     data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(event)
d.flush()
PY
  local status=0
  for _ in $(seq 50); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PROGRAM_PID" 2>/dev/null; then
    echo "the program did not end when its window was closed" >&2
    return 1
  fi
  wait "$PROGRAM_PID" || status=$?
  PROGRAM_PID=
  [ "$status" -eq 0 ] || cat "$X_SESSION_DIR/program.log" >&2
  return "$status"
}
