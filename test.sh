#!/usr/bin/env bash
# Builds everything and runs every test: a short fuzzing pass, the test executables under
# valgrind, the tests under the sanitizers, and the tests of the ordinary build. The default
# preset switches the tests and benchmarks on in the folder where ./run.sh built the game alone,
# so what run.sh built is reused. Every stage runs whatever the one before did; the run ends
# with one summary of them all and fails if any stage failed.
#
# The tests get the same environment whoever starts them: after the packages are in place the
# script starts again with none of the caller's variables but HOME and TERM, Debian's own PATH
# and the C.UTF-8 locale. (Each test that runs the real program also starts its own private
# session and sets what it needs, so that ctest run by hand does not depend on the caller either.)
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${MINASERIA_TEST_ENVIRONMENT:-}" ]; then
  source scripts/packages.sh
  ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$HOME" TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    MINASERIA_TEST_ENVIRONMENT=clean "$0" "$@"
fi
source scripts/packages.sh

summary=()
passed=0
failed=0
# Runs one stage, NAME, as COMMAND, and notes its verdict and time for the summary.
stage() {  # stage NAME COMMAND [ARGS...]
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  local verdict=passed
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
  else
    verdict="FAILED (exit status $status)"
    failed=$((failed + 1))
  fi
  summary+=("$(printf '%-60s %-24s %5d s' "$name" "$verdict" $((SECONDS - start)))")
}
build() {  # build PRESET
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}

stage "default build" build default
stage "asan build" build asan
if [ "${#FUZZ_PACKAGES[@]}" -gt 0 ] && packages_installed "${FUZZ_PACKAGES[@]}"; then
  stage "problem field fuzzer, short pass" tests/fuzz/run.sh 10
else
  echo "== problem field fuzzer skipped: ${FUZZ_PACKAGES[*]:-no clang known for this release} not installed"
  summary+=("$(printf '%-60s %-24s' "problem field fuzzer, short pass" "skipped (no clang)")")
fi
stage "test executables under valgrind memcheck" tests/memcheck.sh
stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer" ctest --preset asan
stage "tests" ctest --preset default

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
