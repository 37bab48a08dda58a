#!/usr/bin/env bash
# Builds everything and runs every test, then the same tests under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --preset asan
echo "== tests"
ctest --preset default
