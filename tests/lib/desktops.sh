# The desktops on which the window must open inside the work area, and the check of where it
# opened. Sourced by the tests that run the real program on them (Linux and Wine); the window's
# design must be loaded (tests/lib/window_design.sh).
#
#   FIT_DESKTOPS                  "SCREEN PERCENT PANEL" each: the screen in device pixels, the
#                                 desktop's scale, and the height of its taskbar along the
#                                 bottom in device pixels (0: none)
#   fit_scale_factor PERCENT      the scale as a factor: 1.25
#   fit_each_desktop FUNCTION     runs FUNCTION SCREEN PERCENT PANEL in a subshell for each of
#                                 them; fails when any failed
#   check_fit WHAT PERCENT WINDOW CLIENT WORK_AREA
#                                 checks one opened window (the rectangles "X,Y WIDTHxHEIGHT"
#                                 in device pixels: the whole window with its title bar and
#                                 frame, its client area, the work area)

# The screens and scales that laptops ship with, each with a taskbar of 40 pixels at 100 %,
# and a large screen without one, where the window opens at its designed place as it always did.
FIT_DESKTOPS=(
  "1920x1080 100 0"
  "1366x768 100 40"
  "1280x720 100 40"
  "1920x1080 125 50"
  "1920x1080 150 60"
  "2560x1440 175 70"
  "3840x2160 200 80"
)

fit_each_desktop() {  # fit_each_desktop FUNCTION
  local desktop failed=0
  for desktop in "${FIT_DESKTOPS[@]}"; do
    # shellcheck disable=SC2086 # three words
    ("$1" $desktop) || failed=$((failed + 1))
  done
  [ "$failed" -eq 0 ]
}

fit_scale_factor() {  # fit_scale_factor PERCENT
  printf '%d.%02d' $(($1 / 100)) $(($1 % 100))
}

# A length in pixels as device pixels at PERCENT, rounded half up as Qt rounds.
_fit_device() {  # _fit_device PIXELS PERCENT
  echo $((($1 * $2 + 50) / 100))
}

# "X,Y WIDTHxHEIGHT" as "X Y WIDTH HEIGHT".
_fit_numbers() {
  echo "$1" | tr ',x' '  '
}

# Whether 0 <= GAP < one pixel at PERCENT in device pixels: as near to an edge as a window at a
# whole pixel can be.
_fit_within_a_pixel() {  # _fit_within_a_pixel GAP PERCENT
  [ "$1" -ge 0 ] && [ $(($1 * 100)) -lt "$2" ] && echo yes || echo "no, $1 device pixels off"
}

# One axis of the window: where the designed window lies within the work area, it is at its
# designed place; where it would cross the work area's far end, it ends at that end; where it
# would start before the work area, or is longer than the work area, it starts at the work
# area's start. Each "as near as a whole pixel allows".
_fit_axis() {  # _fit_axis WHAT PERCENT DESIGNED_START START LENGTH WORK_START WORK_LENGTH
  local what=$1 percent=$2 designed=$3 start=$4 length=$5 work=$6 room=$7
  if [ "$length" -gt "$room" ] || [ "$designed" -lt "$work" ]; then
    check "$what starts at the work area's start" yes \
      "$(_fit_within_a_pixel $((start - work)) "$percent")"
  elif [ $((designed + length)) -gt $((work + room)) ]; then
    check "$what ends at the work area's end" yes \
      "$(_fit_within_a_pixel $((work + room - start - length)) "$percent")"
  else
    check "$what at its designed place" "$designed" "$start"
  fi
}

check_fit() {  # check_fit WHAT PERCENT WINDOW CLIENT WORK_AREA
  local what=$1 percent=$2 wx wy ww wh cx cy cw ch ax ay aw ah
  read -r wx wy ww wh <<<"$(_fit_numbers "$3")"
  read -r cx cy cw ch <<<"$(_fit_numbers "$4")"
  read -r ax ay aw ah <<<"$(_fit_numbers "$5")"
  local dx dy
  dx=$(_fit_device "$DESIGN_WINDOW_X" "$percent")
  dy=$(_fit_device "$DESIGN_WINDOW_Y" "$percent")
  check "$what: client area's size" \
    "$(_fit_device "$DESIGN_WINDOW_WIDTH" "$percent")x$(_fit_device "$DESIGN_WINDOW_HEIGHT" "$percent")" \
    "${cw}x${ch}"
  # The window's frame as it is, around the client area at its designed place.
  _fit_axis "$what: across, the window" "$percent" $((dx - (cx - wx))) "$wx" "$ww" "$ax" "$aw"
  _fit_axis "$what: down, the window" "$percent" $((dy - (cy - wy))) "$wy" "$wh" "$ay" "$ah"
  if [ "$ww" -gt "$aw" ] || [ "$wh" -gt "$ah" ]; then
    echo "note: $what: the window, ${ww}x${wh}, is larger than the work area, ${aw}x${ah}:" \
      "only its top-left corner can lie inside"
    return
  fi
  local inside=yes
  [ "$wx" -ge "$ax" ] && [ "$wy" -ge "$ay" ] && [ $((wx + ww)) -le $((ax + aw)) ] &&
    [ $((wy + wh)) -le $((ay + ah)) ] || inside=no
  check "$what: the whole window inside the work area" yes "$inside"
}
