# A player's resize of the running game's window, as the end-to-end tests on Linux and under
# Wine take it, one set of steps for both. Sourced, after checks.sh, window_design.sh (loaded)
# and desktops.sh. The caller tells how its platform does three things:
#
#   client_rect             prints the client area, "X,Y WIDTHxHEIGHT" in screen pixels
#   screenshot FILE         writes the whole screen to FILE
#   draws OFFSET GOLDEN     succeeds once the client area, the design's top-left OFFSET ("X,Y")
#                           into it, draws what the test compares of GOLDEN; leaves the screen
#                           it looked at in $SESSION_DIR/screen.png and what differed in
#                           $SESSION_DIR/golden.log
#   drag_client_to WIDTH HEIGHT
#                           has the window resized, as a player's drag of its edge does, so that
#                           its client area becomes WIDTH × HEIGHT
#
# and then runs resize_game GOLDEN_DIR once the program has opened.

# The size the player drags the client area to: twice the design's height and wider still, so
# that the height decides the zoom and the width leaves margins on both sides.
RESIZE_WIDTH=$((DESIGN_WINDOW_WIDTH * 2 + 139))
RESIZE_HEIGHT=$((DESIGN_WINDOW_HEIGHT * 2))

# Runs COMMAND until it succeeds, for at most SECONDS.
wait_until() {  # wait_until SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
has_size() {  # has_size WIDTHxHEIGHT
  [ "$(client_rect | cut -d' ' -f2)" = "$1" ]
}
check_draws() {  # check_draws WHAT OFFSET GOLDEN
  if wait_until 20 draws "$2" "$3"; then
    check "$1" yes yes
  else
    cat "$SESSION_DIR/golden.log" >&2
    check "$1" yes no
  fi
}
click_at_zoom() {  # click_at_zoom NAME SCALE OFFSET
  local x y cx cy ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  read -r cx cy <<<"$(design_centre "$1")"
  IFS=, read -r ox oy <<<"$3"
  xdotool mousemove $((x + ox + $2 * cx)) $((y + oy + $2 * cy)) click 1
}
clock_digest() {  # clock_digest SCALE OFFSET
  local x y ox oy _
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  IFS=, read -r ox oy <<<"$2"
  screenshot "$SESSION_DIR/clock.png"
  /usr/bin/python3 ../lib/resized_window.py digest "$SESSION_DIR/clock.png" $((x + ox)) \
    $((y + oy)) "time field" "$1"
}
clock_moved_from() {  # clock_moved_from DIGEST SCALE OFFSET
  [ "$(clock_digest "$2" "$3")" != "$1" ]
}

# The steps: the game opens as recorded and starts; the window is resized; then the client area
# has the new size in the same place, the design lies in it at the zoom and offset the rule
# gives (window/work_area_fit.h, through its printer) with the form's colour around it, a click
# places the chosen tile on the cell drawn there, and the clock goes on.
resize_game() {  # resize_game GOLDEN_DIR
  local goldens=$1 size x y before percent ox oy offset scale=2 form resized _
  size=${RESIZE_WIDTH}x$RESIZE_HEIGHT
  check_draws "opens at the design's size, as recorded" 0,0 "$goldens/1x/01-start-up.png"
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  screenshot "$SESSION_DIR/screen.png"
  # The form's colour where no element lies, just inside the design's top-left corner.
  form=$(/usr/bin/python3 ../lib/resized_window.py margins "$SESSION_DIR/screen.png" \
    "$((x + 2)),$((y + 2)) 4x4" "$((x + 2)),$((y + 2)) 0x0")

  # The game starts: problem 1 set and its clock running, a tile chosen.
  click_at_zoom "問題セット" 1 0,0
  click_at_zoom "palette tile 3" 1 0,0
  check_draws "a game started, a tile chosen" 0,0 "$goldens/1x/03-tile-chosen.png"

  before=$(client_rect)
  drag_client_to "$RESIZE_WIDTH" "$RESIZE_HEIGHT"
  wait_until 20 has_size "$size" || true
  check "the client area at the size it was dragged to, where it was" \
    "${before% *} $size" "$(client_rect)"
  read -r percent ox oy <<<"$("$MINASERIA_WORK_AREA_FIT" --fit "$(design_window_size)" \
    "$size" 100)"
  offset=$ox,$oy
  check "the rule's zoom for $size, of which the offscreen tests have golden pictures" 200 \
    "$percent"

  # The chosen tile and the board as they were, drawn at 200 %: a click on the cell drawn there
  # places the tile, as the golden picture of that moment at 200 % shows it.
  click_at_zoom "cell 4" "$scale" "$offset"
  check_draws "the design at $percent % with its top-left at $offset, the tile placed on the cell" \
    "$offset" "$goldens/1x-zoom200/04-placement.png"
  read -r x y _ <<<"$(_fit_numbers "$(client_rect)")"
  check "the margins in the form's colour" "$form" "$(/usr/bin/python3 ../lib/resized_window.py \
    margins "$SESSION_DIR/screen.png" "$x,$y $size" \
    "$((x + ox)),$((y + oy)) $((DESIGN_WINDOW_WIDTH * scale))x$((DESIGN_WINDOW_HEIGHT * scale))")"

  # The clock started before the resize goes on after it.
  resized=$(clock_digest "$scale" "$offset")
  if wait_until 5 clock_moved_from "$resized" "$scale" "$offset"; then
    check "the clock goes on after the resize" yes yes
  else
    check "the clock goes on after the resize" yes no
  fi
}
