#!/usr/bin/env bash
# Builds the game alone and starts it: only the packages the game needs, only its own targets.
# ./test.sh later adds the tests and benchmarks to the same build folder.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
# A folder that ./test.sh has set up keeps its tests configured; they are only not built here.
if ! grep -qsx 'MINASERIA_TESTS:BOOL=ON' build/default/CMakeCache.txt; then
  cmake --preset game >/dev/null
fi
cmake --build --preset game
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built the game; it needs a desktop session (DISPLAY or WAYLAND_DISPLAY) to open its window." >&2
  exit 1
fi
echo "Starting ミナセリア; close its window to quit."
exec build/default/window/minaseria
