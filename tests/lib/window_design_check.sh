#!/usr/bin/env bash
# The window's design as the tests in other languages read it: the printer gives every name
# once (it refuses a table where a name stands twice), and the shell's reader finds names and
# refuses one the table lacks.
set -euo pipefail
cd "$(dirname "$0")"
source ./checks.sh
source ./window_design.sh
design_load

check "問題セット by its plain name and its name in the window" "$(design_rect 問題セット)" \
  "$(design_rect Command1)"
unknown=$(design_centre "no such element" 2>&1) && status=0 || status=$?
check "an unknown name" "1 window design: no element named 'no such element'" "$status $unknown"

[ "$failures" -eq 0 ]
