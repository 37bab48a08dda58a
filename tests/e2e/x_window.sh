# Shell functions that run the real program on the session's X server (tests/session) and look
# at the screen. Sourced by the end-to-end tests after session_start_x; click_on needs the
# window's design loaded (tests/lib/window_design.sh).
#
# Nothing here waits for a time. The X server hands the program its input in order, so one
# click or key may follow another at once; what the window draws of them comes when the
# program gets to it, so a test that looks at the screen waits for what it expects to see
# (x_wait_for_window).

X_WINDOW_HERE=$(dirname "${BASH_SOURCE[0]}")
# Far more than any machine takes to draw a window: one that has not drawn what it was asked to
# by then never will.
X_PAINT_WAIT=30

PROGRAM_PID=
WINDOW_ID=
WINDOW_X=0
WINDOW_Y=0

# Starts the program and waits for its window; sets WINDOW_ID and the client area's
# screen position WINDOW_X, WINDOW_Y.
start_program() {
  QT_QPA_PLATFORM=xcb "$1" >"$SESSION_DIR/program.log" 2>&1 &
  PROGRAM_PID=$!
  session_track "$PROGRAM_PID"
  WINDOW_ID=$(timeout 30 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n1)
  [ -n "$WINDOW_ID" ] || { cat "$SESSION_DIR/program.log" >&2; return 1; }
  WINDOW_X=$(xwininfo -id "$WINDOW_ID" | awk '/Absolute upper-left X/ {print $NF}')
  WINDOW_Y=$(xwininfo -id "$WINDOW_ID" | awk '/Absolute upper-left Y/ {print $NF}')
}

# "X,Y WIDTHxHEIGHT" of the program's window on the screen; with no window manager it is the
# client area.
x_window_rect() {
  xwininfo -id "$WINDOW_ID" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y " " w "x" h}'
}

# Clicks the left button at a point given in window coordinates.
click_at() {
  xdotool mousemove "$((WINDOW_X + $1))" "$((WINDOW_Y + $2))" click 1
}

# Clicks the centre of an element of the window's design (tests/lib/window_design.sh).
click_on() {  # click_on NAME
  local centre
  centre=$(design_centre "$1")
  click_at $centre
}

# Saves the whole screen. Silently: without -silent, import rings the X bell.
x_screenshot() {
  import -silent -window root "$1"
}

# Waits until the window's client area shows the golden picture GOLDEN (tests/lib/golden_window.py),
# the elements named left out, at most X_PAINT_WAIT seconds; fails where it does not by then.
# The screenshot judged is left in SHOT, for more checks of that moment.
x_wait_for_window() {  # x_wait_for_window SHOT GOLDEN [LEAVE_OUT...]
  /usr/bin/python3 "$X_WINDOW_HERE/../lib/golden_window.py" --wait "$X_PAINT_WAIT" "$1" \
    "$WINDOW_X" "$WINDOW_Y" "$2" "${@:3}"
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
  [ "$status" -eq 0 ] || cat "$SESSION_DIR/program.log" >&2
  return "$status"
}
