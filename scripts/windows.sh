#!/usr/bin/env bash
# The Windows build, in one command: installs the Debian packages it needs, cross-builds Qt once
# (scripts/windows-qt.sh, cached outside the checkout), cross-builds the game (preset windows),
# makes the portable zip and the installer in build/windows, and runs the Windows tests under
# Wine.
#
#   scripts/windows.sh              everything
#   scripts/windows.sh --no-tests   the build and the packages only
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

run_tests=true
[ "${1:-}" = --no-tests ] && run_tests=false

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

MINASERIA_WINDOWS_QT=$(scripts/windows-qt.sh | tail -n1)
export MINASERIA_WINDOWS_QT

# CMake keeps the Qt it found first: a build folder made against another Qt (its options or
# patches changed since) is configured afresh.
fresh=()
if [ -f build/windows/CMakeCache.txt ] &&
  ! grep -qxF "Qt6_DIR:PATH=$MINASERIA_WINDOWS_QT/lib/cmake/Qt6" build/windows/CMakeCache.txt; then
  fresh=(--fresh)
fi
cmake --preset windows "${fresh[@]}"
cmake --build --preset windows
cmake --build --preset windows --target windows_packages
if $run_tests; then
  source build/windows/windows_build.sh
  # ctest asks each test program for its test list when it starts, a few seconds each: the
  # build's Wine prefix is made and its server started first (on a cold machine that takes
  # longer than the list's time limit).
  "$MINASERIA_WINE_RUN" cmd /c exit
  status=0
  ctest --preset windows || status=$?
  # The build's own Wine prefix keeps a server for a moment after the last test: end it now.
  WINEPREFIX=$MINASERIA_WINE_PREFIX wineserver -k 2>/dev/null || true
  exit "$status"
fi
