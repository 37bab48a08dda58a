# The zoom keys a player presses, as the end-to-end tests of the zoom on Linux and under Wine
# press them through the X server (xdotool), one table for both. Sourced.
#
#   ZOOM_KEYS        "NAME RULE" each: NAME as xdotool names the key, or wheel-up and
#                    wheel-down for a notch of the wheel with Ctrl held; RULE the key as the
#                    work-area rules' printer takes it (+, - or 0; tests/lib/desktops.sh)
#   zoom_press NAME [WANT]  presses it, and waits (at most 20 s) until the client area is WANT,
#                    "X,Y WIDTHxHEIGHT" as the function that ZOOM_CLIENT_RECT names prints it
#                    (x_window_rect unless set); the caller's check then reports any difference

# From the design's size up to the largest zoom, on by one step that must leave the window as it
# is, by every key that zooms in; down to the smallest and one further, by both keys that zoom
# out; back; and a notch of the wheel each way.
ZOOM_KEYS=(
  "ctrl+plus +"
  "ctrl+semicolon +"
  "ctrl+equal +"
  "ctrl+KP_Add +"
  "ctrl+plus +"
  "ctrl+0 0"
  "ctrl+minus -"
  "ctrl+KP_Subtract -"
  "ctrl+minus -"
  "ctrl+minus -"
  "ctrl+minus -"
  "ctrl+KP_0 0"
  "wheel-up +"
  "wheel-down -"
)

ZOOM_CLIENT_RECT=${ZOOM_CLIENT_RECT:-x_window_rect}

zoom_press() {  # zoom_press NAME [WANT]
  case $1 in
    wheel-up) xdotool keydown ctrl click 4 keyup ctrl ;;
    wheel-down) xdotool keydown ctrl click 5 keyup ctrl ;;
    *) xdotool key "$1" ;;
  esac
  [ -n "${2:-}" ] || return 0
  local deadline=$((SECONDS + 20))
  while [ "$("$ZOOM_CLIENT_RECT")" != "$2" ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
  done
}
