#!/usr/bin/env bash
# Runs every test executable that ctest knows in the default build once under valgrind
# memcheck: the rules' tests, and every Qt-linked test (offscreen unless the test chose a
# platform). Fails on any invalid read or write, use of uninitialised memory, bad free,
# or definitely lost block that tests/memcheck.supp does not explain, and on any failing test.
# A GoogleTest executable runs once as a whole; any other test runs its ctest command. Tests
# whose command is a script or a program from outside the build (the package check, the picture
# renderer check) are left out.
# Logs: build/memcheck/<executable>.valgrind.log and .out.
#
# ctest -T memcheck would do without the JSON walk below, but it starts valgrind, and Qt in it,
# once for every test case: on two cores it took three and a half times as long as this script
# for the same tests, even with two jobs at once.
#
#   tests/memcheck.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${MEMCHECK_PACKAGES[@]}"

cmake --preset default >/dev/null
cmake --build --preset default
build="$PWD/build/default"
logs="$PWD/build/memcheck"
rm -rf "$logs"
mkdir -p "$logs"
ctest --preset default --show-only=json-v1 >"$logs/tests.json"
cmake -DINPUT="$logs/tests.json" -DOUTPUT="$logs/tests.tsv" -P tests/memcheck_commands.cmake

valgrind_options=(
  --tool=memcheck --error-exitcode=99 --num-callers=40
  --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite
  --suppressions="$PWD/tests/memcheck.supp" --gen-suppressions=all
)

declare -A already_run
failures=0
runs=0
while IFS=$'\t' read -r -a fields; do
  directory="${fields[0]}"
  environment=("${fields[@]:2:${fields[1]}}")
  command=("${fields[@]:$((2 + fields[1]))}")
  # Look through a wrapper (xvfb-run, env, cmake -E env) for an executable of the build; its
  # NAME=VALUE arguments still count. Scripts and programs from elsewhere are not ours to check.
  while [ ${#command[@]} -gt 0 ]; do
    case "${command[0]}" in
      "$build"/*) break ;;
      [A-Za-z_]*=*) environment+=("${command[0]}") ;;
      -*) ;;
      *)
        case "$(basename "${command[0]}")" in
          xvfb-run | env | cmake) ;;
          *) command=() && break ;;
        esac
        ;;
    esac
    command=("${command[@]:1}")
  done
  [ ${#command[@]} -gt 0 ] && [ -f "${command[0]}" ] && [ -x "${command[0]}" ] || continue
  executable="${command[0]}"
  arguments=("${command[@]:1}")
  for argument in "${arguments[@]}"; do
    [[ "$argument" == --gtest_filter=* ]] && arguments=() && break
  done
  key="${environment[*]} $executable ${arguments[*]}"
  [ -z "${already_run[$key]:-}" ] || continue
  already_run[$key]=1

  if ldd "$executable" | grep -q 'libQt6' &&
    ! printf '%s\n' "${environment[@]}" | grep -q '^QT_QPA_PLATFORM='; then
    environment+=(QT_QPA_PLATFORM=offscreen)
  fi
  # Under valgrind a few random window sequences reach every code path of the window; the full
  # default runs in the sanitizer and ordinary passes.
  environment+=(MINASERIA_WINDOW_RANDOM_PLAY_SEQUENCES=4)
  name="$(basename "$executable")"
  [ ! -e "$logs/$name.valgrind.log" ] || name="$name.$runs"
  runs=$((runs + 1))
  echo "== memcheck $name ${environment[*]} ${arguments[*]}"
  start=$SECONDS
  status=0
  (cd "$directory" && env "${environment[@]}" timeout 1200 valgrind "${valgrind_options[@]}" \
    --log-file="$logs/$name.valgrind.log" "$executable" "${arguments[@]}") \
    >"$logs/$name.out" 2>&1 </dev/null || status=$?
  summary="$(grep -h 'ERROR SUMMARY' "$logs/$name.valgrind.log" | tail -1 | sed "s/^==[0-9]*== //" || true)"
  leaks="$(grep -h -E 'definitely lost:|All heap blocks were freed' "$logs/$name.valgrind.log" |
    tail -1 | sed "s/^==[0-9]*== *//" || true)"
  echo "   exit $status after $((SECONDS - start)) s; $summary; ${leaks:-no leak summary}"
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1))
    echo "   see $logs/$name.valgrind.log and $logs/$name.out"
  fi
done <"$logs/tests.tsv"

# The race at exit drawn out (tests/slow_pool_thread_end.cpp), with every thread slow to release
# its data after its end: the window's random play at scale 2, whose fills share work out to
# Qt's global pool, and the contrast portal's tests, which connect to buses through Qt's D-Bus
# thread. The programs wait for those threads (window/thread_ending.h), so nothing is lost.
slow_runs=(
  "window_random_play_tests --scale=2"
  "contrast_portal_tests"
)
for slow_run in "${slow_runs[@]}"; do
  read -r program arguments <<<"$slow_run"
  name=$program.slow_thread_end
  runs=$((runs + 1))
  echo "== memcheck $name, every thread slow to end"
  status=0
  # shellcheck disable=SC2086  # the arguments split as words
  (cd "$build/tests" && env QT_QPA_PLATFORM=offscreen MINASERIA_WINDOW_RANDOM_PLAY_SEQUENCES=4 \
    LD_PRELOAD="$build/tests/libslow_pool_thread_end.so" timeout 1200 valgrind \
    "${valgrind_options[@]}" --log-file="$logs/$name.valgrind.log" "./$program" \
    $arguments) >"$logs/$name.out" 2>&1 </dev/null || status=$?
  slowed=$(grep -c '^slow thread end$' "$logs/$name.out" || true)
  leaks="$(grep -h -E 'definitely lost:|All heap blocks were freed' "$logs/$name.valgrind.log" |
    tail -1 | sed "s/^==[0-9]*== *//" || true)"
  echo "   exit $status; $slowed threads slowed; ${leaks:-no leak summary}"
  if [ "$status" -ne 0 ] || [ "$slowed" -eq 0 ]; then
    failures=$((failures + 1))
    echo "   see $logs/$name.valgrind.log and $logs/$name.out"
  fi
done

echo "== memcheck: $runs runs, $failures failed"
[ "$failures" -eq 0 ]
