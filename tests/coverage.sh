#!/usr/bin/env bash
# Line and branch coverage of the rules and the content (play/, content/) by every test:
# builds the coverage preset (gcc --coverage, Debug, build/coverage), runs the tests from zeroed
# counters and prints gcovr's per-file line and branch tables and the totals. Nothing gates on
# the figures.
#
#   tests/coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${COVERAGE_PACKAGES[@]}"

cmake --preset coverage >/dev/null
cmake --build --preset coverage
find build/coverage -name '*.gcda' -delete
ctest --preset coverage >build/coverage/ctest.log || {
  cat build/coverage/ctest.log
  exit 1
}

gcovr_options=(
  --root . --object-directory build/coverage
  --filter 'play/' --filter 'content/' --exclude 'tests/'
  --exclude-unreachable-branches --exclude-throw-branches
  --exclude-directories 'build/coverage/CMakeFiles'
)
echo "== lines"
gcovr "${gcovr_options[@]}" --txt
echo "== branches"
gcovr "${gcovr_options[@]}" --txt --branches --print-summary
