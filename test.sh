#!/usr/bin/env bash
# Builds everything and runs every test: a short fuzzing pass, the test executables under
# valgrind, the tests under the sanitizers, and the tests of the ordinary build.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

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
