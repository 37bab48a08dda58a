#!/usr/bin/env bash
# The Windows program under Wine, played by a blind player (tests/windows/uia_hears.py: the
# table of tests/lib/spoken_game.py that Orca hears on Linux), with the recording UI Automation
# stand-in in place of Wine's own in a fresh prefix. A screen reader's first request for the
# window's element tree brings the program's accessibility to life, as on Windows. Closing the
# window then ends the program.
#
#   uia_hears.sh WINDOWS_BUILD_FILE keys|actions
set -euo pipefail
source "$1"
how=$2
cd "$(dirname "$0")"
source ./wine.sh
source ../lib/window_design.sh
design_load
# The table's words are the program's own (tests/lib/spoken_words.py).
export MINASERIA_SPOKEN_WORDS

wine_session_begin
wine_use_uia_standin "$MINASERIA_UIA_STANDIN"
wine_keep_server

wine_start_game
wine "$MINASERIA_UIA_CLIENT" root
# The keys go to the window that has the X server's focus.
window_id=$(wine_game_x_window)
xdotool windowfocus --sync "$window_id"

status=0
MINASERIA_UIA_LOG=$WINE_UIA_FOLDER/uia-standin.log MINASERIA_UIA_CLIENT=$MINASERIA_UIA_CLIENT \
  /usr/bin/python3 ./uia_hears.py "$how" || status=$?
wine_close_game
[ "$failures" -eq 0 ] || status=1
[ "$status" -eq 0 ] || cat "$SESSION_DIR/program.log" >&2
exit "$status"
