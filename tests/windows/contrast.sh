#!/usr/bin/env bash
# Windows' contrast setting in a Windows program under Wine (contrast_setting_test.cpp), on Qt's
# Windows platform, in a fresh prefix on a private X server: Wine makes no top-level window
# without a display, and the setting-change broadcasts reach only top-level windows.
#
#   contrast.sh WINDOWS_BUILD_FILE TEST_PROGRAM
set -euo pipefail
source "$1"
program=$(realpath "$2")
cd "$(dirname "$0")"
source ./wine.sh

wine_session_begin
wine_keep_server
wine "$program"
