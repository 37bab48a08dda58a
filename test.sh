#!/usr/bin/env bash
# Builds everything and runs every test: a short fuzzing pass, the test executables under
# valgrind, the tests under the sanitizers, and the tests of the ordinary build. The default
# preset switches the tests and benchmarks on in the folder where ./run.sh built the game alone,
# so what run.sh built is reused.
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

for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

if packages_installed "${FUZZ_PACKAGES[@]}"; then
  echo "== problem field fuzzer, short pass"
  tests/fuzz/run.sh 10
else
  echo "== problem field fuzzer skipped: clang-14 and libclang-rt-14-dev are not installed"
fi

echo "== test executables under valgrind memcheck"
tests/memcheck.sh

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --preset asan
# Last, so that the run ends with the summary of the ordinary build's tests.
echo "== tests"
ctest --preset default
