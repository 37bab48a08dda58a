# The desktops on which the window must open inside the work area, and the checks of where it
# opened and of where a zoom key puts it. Sourced by the tests that run the real program on them, on Linux and under Wine, the
# same desktops on both; the window's design must be loaded (tests/lib/window_design.sh), and
# MINASERIA_WORK_AREA_FIT name the printer of the work-area rule's answers
# (tests/work_area_fit_printer.cpp).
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
#   check_inside WHAT WINDOW WORK_AREA
#                                 checks that the whole window lies inside the work area
#   fit_rule PERCENT FRAME WORK_AREA [KEY...]
#                                 the rules' answer for the window's opening and each zoom key
#   fit_frame WINDOW CLIENT       the frame around the client area, "LEFT,TOP,RIGHT,BOTTOM"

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

# "X,Y WIDTHxHEIGHT" as "X Y WIDTH HEIGHT".
_fit_numbers() {
  echo "$1" | tr ',x' '  '
}

# Whether the rectangle "X Y WIDTH HEIGHT" lies inside the work area "X Y WIDTH HEIGHT".
_fit_inside() {  # _fit_inside X Y WIDTH HEIGHT WORK_X WORK_Y WORK_WIDTH WORK_HEIGHT
  local x=$1 y=$2 width=$3 height=$4 ax=$5 ay=$6 aw=$7 ah=$8
  [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + width)) -le $((ax + aw)) ] &&
    [ $((y + height)) -le $((ay + ah)) ] && echo yes || echo no
}

# The frame around a client area, "LEFT,TOP,RIGHT,BOTTOM", from the whole window and the client
# area ("X,Y WIDTHxHEIGHT" each).
fit_frame() {  # fit_frame WINDOW CLIENT
  local wx wy ww wh cx cy cw ch
  read -r wx wy ww wh <<<"$(_fit_numbers "$1")"
  read -r cx cy cw ch <<<"$(_fit_numbers "$2")"
  echo "$((cx - wx)),$((cy - wy)),$((wx + ww - cx - cw)),$((wy + wh - cy - ch))"
}

# What the work-area rules say of the window on a desktop, a line for its opening and one for
# each zoom KEY ("+", "-" or "0"): "X,Y WIDTHxHEIGHT PERCENT", the client area in device pixels.
fit_rule() {  # fit_rule PERCENT FRAME WORK_AREA [KEY...]
  local percent=$1 frame=$2 work=$3
  shift 3
  "$MINASERIA_WORK_AREA_FIT" "$DESIGN_WINDOW_X,$DESIGN_WINDOW_Y $(design_window_size)" \
    "$frame" "$work" "$(fit_scale_factor "$percent")" "$@"
}

# The client area where the rule puts it, with the window's frame as it is around it, and the
# whole window, title bar and frame included, inside the work area.
check_fit() {  # check_fit WHAT PERCENT WINDOW CLIENT WORK_AREA
  local what=$1 percent=$2 opening
  opening=$(fit_rule "$percent" "$(fit_frame "$3" "$4")" "$5" | head -n1)
  check "$what: the client area where the rule puts it, at ${opening##* } %" \
    "${opening% *}" "$4"
  check_inside "$what" "$3" "$5"
}

check_inside() {  # check_inside WHAT WINDOW WORK_AREA
  local wx wy ww wh ax ay aw ah
  read -r wx wy ww wh <<<"$(_fit_numbers "$2")"
  read -r ax ay aw ah <<<"$(_fit_numbers "$3")"
  check "$1: the whole window inside the work area" yes \
    "$(_fit_inside "$wx" "$wy" "$ww" "$wh" "$ax" "$ay" "$aw" "$ah")"
}
