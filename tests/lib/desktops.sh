# The desktops on which the window must open inside the work area, and the check of where it
# opened. Sourced by the tests that run the real program on them, on Linux and under Wine, the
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

# Whether the rectangle "X Y WIDTH HEIGHT" lies inside the work area "X Y WIDTH HEIGHT" where it
# is no larger, and otherwise whether its top-left corner does.
_fit_inside() {  # _fit_inside X Y WIDTH HEIGHT WORK_X WORK_Y WORK_WIDTH WORK_HEIGHT
  local x=$1 y=$2 width=$3 height=$4 ax=$5 ay=$6 aw=$7 ah=$8
  [ "$width" -le "$aw" ] || width=1
  [ "$height" -le "$ah" ] || height=1
  [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + width)) -le $((ax + aw)) ] &&
    [ $((y + height)) -le $((ay + ah)) ] && echo yes || echo no
}

# The client area where the rule puts it, with the window's frame as it is around it; and the
# whole window inside the work area, or where it is larger, its top-left corner, which holds the
# title bar's start.
check_fit() {  # check_fit WHAT PERCENT WINDOW CLIENT WORK_AREA
  local what=$1 percent=$2 wx wy ww wh cx cy cw ch ax ay aw ah
  read -r wx wy ww wh <<<"$(_fit_numbers "$3")"
  read -r cx cy cw ch <<<"$(_fit_numbers "$4")"
  read -r ax ay aw ah <<<"$(_fit_numbers "$5")"
  local frame="$((cx - wx)),$((cy - wy)),$((wx + ww - cx - cw)),$((wy + wh - cy - ch))"
  check "$what: the client area where the rule puts it" \
    "$("$MINASERIA_WORK_AREA_FIT" "$DESIGN_WINDOW_X,$DESIGN_WINDOW_Y $(design_window_size)" \
      "$frame" "$5" "$(fit_scale_factor "$percent")")" "$4"
  if [ "$ww" -gt "$aw" ] || [ "$wh" -gt "$ah" ]; then
    echo "note: $what: the window, ${ww}x${wh}, is larger than the work area, ${aw}x${ah}:" \
      "only its top-left corner can lie inside"
    check "$what: the window inside the work area where it fits, its top-left where not" yes \
      "$(_fit_inside "$wx" "$wy" "$ww" "$wh" "$ax" "$ay" "$aw" "$ah")"
  else
    check "$what: the whole window inside the work area" yes \
      "$(_fit_inside "$wx" "$wy" "$ww" "$wh" "$ax" "$ay" "$aw" "$ah")"
  fi
}
