#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default
program=build/default/window/minaseria
if [ -x "$program" ]; then
  exec "$program"
fi
echo "Built the game's rules and their tests; the window does not exist yet."
