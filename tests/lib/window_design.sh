# The window's design for the shell tests: its caption and where each element lies, by name, as
# the test-side table (tests/window_design.h) gives it through its printer. Sourced; then
#   design_load [ZOOM X Y]      reads the table: DESIGN_CAPTION, DESIGN_WINDOW_X, _Y, _WIDTH,
#                               _HEIGHT (the client area's designed place and size) and the two
#                               maps below; with ZOOM X Y, the elements where the window draws
#                               them at that zoom, the design's top-left X, Y pixels into the
#                               client area
#   design_centre NAME          "X Y", the point a click on the element aims at
#   design_rect NAME            "X Y WIDTH HEIGHT"
# in pixels at scale 1 (or at the zoom asked for) relative to the client area. NAME is what a player calls the element
# ("問題セット", "cell 4", "palette tile 3", "the indicator", "board") or its name in the window
# ("Command1", "Picture1(4)"). The printer is the program MINASERIA_WINDOW_DESIGN names: ctest
# sets it for every test that reads the table.

design_load() {
  local printer=${MINASERIA_WINDOW_DESIGN:-}
  if [ ! -x "$printer" ]; then
    echo "window design: MINASERIA_WINDOW_DESIGN names no table printer ('$printer')" >&2
    return 1
  fi
  local table kind fields name x y width height centre_x centre_y
  table=$("$printer" "$@") || return 1
  # -g: global even when a function sources this.
  declare -gA DESIGN_RECT=() DESIGN_CENTRE=()
  while IFS=$'\t' read -r kind fields; do
    case $kind in
      caption) DESIGN_CAPTION=$fields ;;
      window)
        IFS=$'\t' read -r DESIGN_WINDOW_X DESIGN_WINDOW_Y DESIGN_WINDOW_WIDTH \
          DESIGN_WINDOW_HEIGHT <<<"$fields"
        ;;
      box)
        IFS=$'\t' read -r name x y width height centre_x centre_y <<<"$fields"
        DESIGN_RECT[$name]="$x $y $width $height"
        DESIGN_CENTRE[$name]="$centre_x $centre_y"
        ;;
      *)
        echo "window design: a line of an unknown kind '$kind'" >&2
        return 1
        ;;
    esac
  done <<<"$table"
}

design_centre() {  # design_centre NAME
  _design_lookup DESIGN_CENTRE "$1"
}

design_rect() {  # design_rect NAME
  _design_lookup DESIGN_RECT "$1"
}

# "WIDTHxHEIGHT", as xwininfo and ImageMagick write a size.
design_window_size() {
  echo "${DESIGN_WINDOW_WIDTH}x${DESIGN_WINDOW_HEIGHT}"
}

_design_lookup() {  # _design_lookup MAP NAME
  local -n map=$1
  if [ -z "${map[$2]+set}" ]; then
    echo "window design: no element named '$2'" >&2
    return 1
  fi
  echo "${map[$2]}"
}
