#!/usr/bin/env bash
# The beep natively on Wayland: each miss reaches libcanberra's play call with the sound
# theme's "bell" event, through one context for the program's life; and where libcanberra
# cannot be loaded, or no sound driver or server answers, the game goes on without the sound.
# On X11, where the beep is the X bell, libcanberra is never loaded.
#
# Usage: beep.sh BEEP_DRIVER STANDIN_DIR
#   BEEP_DRIVER: tests/wayland/beep_driver.cpp, the program's window with its own beep, made
#                to miss; STANDIN_DIR: the folder of the stand-in libcanberra.so.0.
set -euo pipefail
driver=$(realpath "$1")
standin_dir=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/../session/session.sh"
source "$here/compositor.sh"
skip_without_weston
source "$here/../lib/checks.sh"
session_begin

# A file by libcanberra's name that the dynamic loader finds first but cannot load: the
# program's dlopen fails exactly as where the library is not installed.
unloadable_dir=$SESSION_DIR/unloadable
mkdir -p "$unloadable_dir"
echo "not a shared library" >"$unloadable_dir/libcanberra.so.0"

session_start_weston 1
session_start_x

calls=$SESSION_DIR/canberra-calls
# The calls the stand-in records, from a list such as create,bell,destroy, joined by " / ".
expected_calls() {  # expected_calls LIST
  local call joined=""
  local -a list
  IFS=, read -r -a list <<<"$1"
  for call in "${list[@]}"; do
    [ "$call" = - ] && continue
    [ "$call" = bell ] && call="play 0 event.id=bell event.description=Beep"
    joined+="${joined:+ / }$call"
  done
  echo "$joined"
}

# Which libcanberra.so.0 the driver loaded, from the dynamic loader's trace: "stand-in",
# "system" or "none".
loaded_libcanberra() {
  local path
  path=$(sed -n 's|.*calling init: \(.*/libcanberra\.so\.0\)$|\1|p' "$SESSION_DIR"/loader.* |
    head -n1)
  case "$path" in
    "") echo none ;;
    "$standin_dir"/*) echo stand-in ;;
    *) echo system ;;
  esac
}

# On the library path: the stand-in first, only an unloadable file, or nothing, which leaves
# the system's real libcanberra (this machine has no sound card and no sound server).
#  name                            platform  path        fails   loaded    stand-in's calls
cases=(
  "each-miss-plays-the-bell        wayland   stand-in    -       stand-in  create,bell,bell,destroy"
  "no-sound-driver-for-a-context   wayland   stand-in    create  stand-in  create"
  "no-sound-server-for-the-bell    wayland   stand-in    play    stand-in  create,bell,bell,destroy"
  "no-libcanberra                  wayland   unloadable  -       none      -"
  "real-libcanberra-without-sound  wayland   -           -       system    -"
  "x11-leaves-libcanberra-alone    xcb       stand-in    -       none      -"
)
for row in "${cases[@]}"; do
  read -r name platform library_path failing loaded expected <<<"$row"
  if [ "$loaded" = system ] && ! /sbin/ldconfig -p | grep 'libcanberra\.so\.0 ' >/dev/null; then
    echo "note: $name left out: libcanberra0 is not installed"
    continue
  fi
  rm -f "$calls" "$SESSION_DIR"/loader.*
  settings=(QT_QPA_PLATFORM="$platform" CANBERRA_STANDIN_LOG="$calls"
    LD_DEBUG=files LD_DEBUG_OUTPUT="$SESSION_DIR/loader")
  case "$library_path" in
    stand-in) settings+=(LD_LIBRARY_PATH="$standin_dir") ;;
    unloadable) settings+=(LD_LIBRARY_PATH="$unloadable_dir") ;;
  esac
  [ "$failing" = - ] || settings+=(CANBERRA_STANDIN_FAIL="$failing")
  status=0
  output=$(env -u LD_LIBRARY_PATH "${settings[@]}" timeout 60 "$driver" 2 \
    2>"$SESSION_DIR/driver.log") || status=$?
  [ "$status" -eq 0 ] || cat "$SESSION_DIR/driver.log" >&2
  check "$name: the game goes on" "0: platform $platform, misses 2" "$status: $output"
  check "$name: libcanberra loaded" "$loaded" "$(loaded_libcanberra)"
  check "$name: calls reaching the stand-in" "$(expected_calls "$expected")" \
    "$([ -f "$calls" ] && paste -sd/ "$calls" | sed 's|/| / |g')"
done
[ "$failures" -eq 0 ]
