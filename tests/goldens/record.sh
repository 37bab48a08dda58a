#!/usr/bin/env bash
# Records the window's golden pictures anew, after a change of how it looks made on purpose:
# those of the Debian release this machine runs, into the folder that tests/goldens/releases.txt
# names for it, and the board's and the palette's of every release (tests/goldens/1.25x, 1.5x).
# With --debian N it records Debian N's in a root of that release (scripts/debian-root.sh), built
# in build/debian-N beside this machine's build. Look at every picture it changed (git status
# tests/goldens) before committing it.
#
#   tests/goldens/record.sh               this machine's release
#   tests/goldens/record.sh --debian 13   Debian 13's, from any machine
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${1:-}" = --debian ]; then
  case "${2:-}" in
    12) suite=bookworm ;;
    13) suite=trixie ;;
    *) echo "record.sh: no Debian release '${2:-}' known here (12, 13)" >&2 && exit 2 ;;
  esac
  mkdir -p "build/debian-$2"
  scripts/debian-root.sh "$suite" --bind "$PWD:/src" --bind "$PWD/build/debian-$2:/src/build" \
    -- /src/tests/goldens/record.sh
else
  source scripts/packages.sh
  ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
  cmake --preset default >/dev/null
  cmake --build --preset default --target window_scaled_tests
  # Each desktop scale the tests run at records the pictures of its own folders
  # (tests/CMakeLists.txt, window_scaled_tests).
  for scale in 1 1.25 1.5 2 3; do
    MINASERIA_UPDATE_GOLDENS=1 build/default/tests/window_scaled_tests --scale="$scale" \
      --gtest_filter='WindowGoldenTest.*:WindowContrastGoldenTest.*' --gtest_brief=1
  done
fi
if command -v git >/dev/null && git rev-parse --git-dir >/dev/null 2>&1; then
  git status --short tests/goldens
fi
