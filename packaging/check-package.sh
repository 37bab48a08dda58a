#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and checks it the way a user would
# meet it: lintian, dependency resolution, the installed desktop entry, metainfo, icons and
# documents, and finally the unpacked program starting on its own X server until its window
# appears. Installs nothing into the system.
#
# Usage: check-package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build_dir=$(realpath "$1")
source_dir=$(realpath "$2")
app_id=jp.example.Minaseria
window_name='ミナセリア'
window_timeout=30
icon_sizes=(16 32 48 64 128 256)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
step() { echo "== [${SECONDS}s] $*"; }

source "$(dirname "$(realpath "$0")")/../tests/session/session.sh"
session_begin
work=$SESSION_DIR
program_pid=

build_package() {
  step "cpack -G DEB in $build_dir"
  rm -f "$build_dir"/minaseria_*.deb
  (cd "$build_dir" && "${CPACK:-cpack}" -G DEB --config CPackConfig.cmake >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
  }
  local debs=("$build_dir"/minaseria_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "FAIL: expected exactly one minaseria_*.deb in $build_dir, found: ${debs[*]}" >&2
    exit 1
  }
  deb=${debs[0]}
  echo "$deb"
  dpkg-deb --info "$deb" | sed -n '/^ Package:/,$p'
}

run_lintian() {
  step "lintian (errors fail; warnings and notes are printed)"
  local status=0 report
  report=$(lintian --fail-on error --display-info "$deb" 2>&1) || status=$?
  # Lintian grumbles when run as root; the package is only read here, never installed.
  grep -v 'running with root privileges is not recommended' <<<"$report" || true
  [ "$status" -eq 0 ] || fail "lintian reports errors (status $status)"
}

# Collects in linked_packages the Debian package of every library the binary links directly.
collect_linked_packages() {
  local binary=$1 library path owner resolved
  linked_packages=()
  resolved=$(ldd "$binary")
  for library in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(awk -v lib="$library" '$1 == lib && $3 ~ /^\// { print $3 }' <<<"$resolved")
    if [ -z "$path" ]; then
      fail "$library, linked by the program, is not found on this system"
      continue
    fi
    # With merged /usr a file may be registered under /lib or under /usr/lib.
    owner=$(dpkg-query -S "$path" "/usr$path" "${path#/usr}" 2>/dev/null | head -1 || true)
    if [ -z "$owner" ]; then
      fail "no Debian package owns $path ($library)"
      continue
    fi
    linked_packages+=("${owner%%:*}")
  done
}

check_depends() {
  step "Depends"
  local depends package
  depends=$(dpkg-deb --field "$deb" Depends)
  echo "Depends: $depends"
  local names
  names=$(tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//; s/[[:space:]]//g')
  collect_linked_packages "$work/root/usr/games/minaseria"
  echo "linked directly: ${linked_packages[*]}"
  # Besides the linked libraries: the font, looked up by name, and libcanberra, opened with
  # dlopen at the first beep on Wayland, which dpkg-shlibdeps cannot see.
  for package in fonts-ipafont-gothic libcanberra0 "${linked_packages[@]}"; do
    grep -qx "$package" <<<"$names" || fail "Depends does not name $package"
  done

  step "apt-get install --simulate"
  apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "the package's dependencies do not resolve"
    return
  }
  grep '^Inst minaseria ' "$work/apt.log" || fail "apt-get would not install minaseria"
}

unpack() {
  step "dpkg-deb -x"
  dpkg-deb -x "$deb" "$work/root"
  (cd "$work/root" && find . ! -type d | sort)
}

check_desktop_files() {
  step "desktop entry and metainfo"
  local desktop=$work/root/usr/share/applications/$app_id.desktop
  local metainfo=$work/root/usr/share/metainfo/$app_id.metainfo.xml
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"

  local version newest_release newest_change
  version=$(dpkg-deb --field "$deb" Version)
  newest_release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
  newest_change=$(zcat "$work/root/usr/share/doc/minaseria/changelog.gz" | head -1 |
    sed -n 's/^minaseria (\([^)]*\)).*/\1/p')
  [ "$newest_release" = "$version" ] ||
    fail "the metainfo's newest release is '$newest_release', the package is $version"
  [ "$newest_change" = "$version" ] ||
    fail "the changelog's newest entry is '$newest_change', the package is $version"
}

check_icons_and_documents() {
  step "icons and documents"
  local size source_icon icon
  for size in "${icon_sizes[@]}"; do
    source_icon=$source_dir/assets/icons/hicolor/${size}x$size/apps/minaseria.png
    icon=$work/root/usr/share/icons/hicolor/${size}x$size/apps/minaseria.png
    if [ ! -f "$source_icon" ]; then
      echo "note: no ${size}x$size icon in assets/ yet"
    elif [ ! -f "$icon" ]; then
      fail "the ${size}x$size icon is missing from the package"
    else
      file "$icon" | grep -q "PNG image data, $size x $size," ||
        fail "the ${size}x$size icon is $(file -b "$icon")"
    fi
  done

  local doc=$work/root/usr/share/doc/minaseria
  grep -q '^License: Expat' "$doc/copyright" || fail "the copyright file names no licence"
  if [ -d "$source_dir/assets/fonts" ]; then
    [ -n "$(find "$doc/fonts" -type f 2>/dev/null)" ] ||
      fail "the font licences from assets/fonts/ are missing from $doc/fonts"
  fi
  [ -f "$work/root/usr/share/man/man6/minaseria.6.gz" ] || fail "the manual page is missing"
}

check_program_starts() {
  step "the unpacked program on its own X server ($window_timeout s to show its window)"
  session_start_x
  QT_QPA_PLATFORM=xcb "$work/root/usr/games/minaseria" >"$work/program.log" 2>&1 &
  program_pid=$!
  session_track "$program_pid"

  local window waited=0
  until window=$(xdotool search --onlyvisible --name "$window_name" 2>/dev/null); do
    if ! kill -0 "$program_pid" 2>/dev/null || [ $waited -ge $((window_timeout * 5)) ]; then
      cat "$work/program.log" >&2
      fail "no window named '$window_name' appeared within $window_timeout s"
      return
    fi
    sleep 0.2
    waited=$((waited + 1))
  done
  echo "window after about $((waited * 200)) ms:"
  xwininfo -id "$(head -1 <<<"$window")" | grep -E 'xwininfo:|geometry'
  kill -0 "$program_pid" 2>/dev/null || fail "the program died after showing its window"

  # Without a window manager there is nobody to deliver a close request, so end it by signal
  # and check that it goes.
  kill -TERM "$program_pid"
  local status=0
  timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the program did not exit on SIGTERM"
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 143 ] || {
    cat "$work/program.log" >&2
    fail "the program ended with status $status instead of being terminated by SIGTERM"
  }
  echo "window shown, program terminated (status $status)"
}

build_package
run_lintian
unpack
check_depends
check_desktop_files
check_icons_and_documents
check_program_starts

if [ "$failures" -ne 0 ]; then
  echo "$failures packaging check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb") passed every check"
