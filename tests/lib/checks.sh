# The check that the shell tests (end-to-end, Wayland, Windows) report with: each prints
# "ok: WHAT (ACTUAL)" or a failure, and counts the failures; a test ends with
# [ "$failures" -eq 0 ].
failures=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected $2, got $3" >&2
    failures=$((failures + 1))
  else
    echo "ok: $1 ($3)"
  fi
}
