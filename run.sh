#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built the game; it needs a desktop session (DISPLAY or WAYLAND_DISPLAY) to open its window." >&2
  exit 1
fi
echo "Starting ミナセリア; close its window to quit."
exec build/default/window/minaseria
