#!/usr/bin/env bash
# Takes a picture of the window after 問題セット, from the real program on a private X server.
# Usage: tools/screenshot.sh [program [output.png]]        after the default build
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/default/window/minaseria}
output=${2:-docs/screenshot.png}
export MINASERIA_WINDOW_DESIGN=$PWD/build/default/tests/window_design_printer
source tests/session/session.sh
source tests/lib/window_design.sh
source tests/e2e/x_window.sh
design_load
session_begin
session_start_x
start_program "$program"
click_on "問題セット"
# Once the window shows it: the clock, which runs, aside, and the button under the pointer,
# which the style draws lit.
x_wait_for_window "$SESSION_DIR/screen.png" tests/goldens/1x/02-problem-1-set.png "time field" \
  "問題セット"
mkdir -p "$(dirname "$output")"
import -silent -window "$WINDOW_ID" "$output"
close_window
echo "wrote $output"
