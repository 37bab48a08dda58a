#!/usr/bin/env bash
# The program is built on Qt's public API alone, which keeps working from one Qt release to the
# next: no file of window/, content/ or play/ includes one of Qt's private or platform (QPA)
# headers, and nothing there links a private Qt module. What Qt does not offer publicly is asked
# of the platform itself (xcb, Win32).
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0
if grep -rnE '#include[[:space:]]*[<"][^>"]*(/private/|qpa/|_p\.h[>"])' window content play; then
  echo "private or platform headers of Qt above" >&2
  status=1
fi
if grep -rnE 'Qt6?::[A-Za-z]+Private' window/CMakeLists.txt content/CMakeLists.txt \
  play/CMakeLists.txt; then
  echo "a private Qt module above" >&2
  status=1
fi
exit "$status"
