#!/usr/bin/env bash
# Cross-builds Qt's Core, Gui, Widgets, Test and the Windows platform plugin for 64-bit Windows
# with MinGW-w64, from Debian's own qt6-base source (the same Qt as the Linux build), and keeps
# the result in a cache outside the checkout. Prints the Qt prefix as its last line.
#
# The cache folder is keyed by the Qt source version, the configure options, the toolchain
# file and the patches, so a change of any of them builds a new Qt beside the old one; an
# unchanged key reuses it. MINASERIA_CACHE moves the cache (default: ~/.cache/minaseria).
#
# Needs the packages of WINDOWS_PACKAGES (scripts/packages.sh) and the host Qt (qt6-base-dev),
# whose moc, rcc and uic the cross build runs.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${MINASERIA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/minaseria}
toolchain=$repo/cmake/mingw-w64.cmake

# The host Qt's version: the cross-built Qt must match it, since the host's moc and rcc write
# code for the target's headers.
qt_source_version=$(dpkg-query -W -f '${source:Version}' qt6-base-dev)

# Only what the game and its tests use. Each switch is there for a reason:
# - OpenGL: FEATURE_opengl=OFF alone leaves dynamic GL on, and the Windows platform plugin then
#   fails to compile; INPUT_opengl=no turns it off whole.
# - tabletevent: Debian's source leaves out src/3rdparty/wintab, which the Windows plugin's
#   tablet support includes.
# - pkg_config and the system_* libraries: nothing from the build machine's /usr may leak into
#   a Windows build; Qt's bundled zlib, libpng, FreeType, HarfBuzz and PCRE2 are used.
# - direct2d: a second Windows platform plugin the game does not use.
qt_configure_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DINPUT_opengl=no
  -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_direct2d=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_zstd=OFF
)

# Changes this build makes to Qt's source, each file saying why (scripts/qt-patches).
qt_patches=("$repo"/scripts/qt-patches/*.patch)

key=$( (echo "$qt_source_version"; printf '%s\n' "${qt_configure_options[@]}"; cat "$toolchain") |
  sha256sum | cut -c1-12)
patches_key=$(cat "${qt_patches[@]}" | sha256sum | cut -c1-8)
upstream_version=${qt_source_version%%+*}
prefix=$cache/qt-$upstream_version-mingw-w64-$key-$patches_key

if [ -f "$prefix/.complete" ]; then
  echo "Qt for Windows: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi

# apt-get with a deb-src copy of the machine's own Debian entries, and index and cache folders
# of its own: an update with only a source list into the system's index folder would wipe the
# binary package indexes, and every later apt-get install would fail.
apt_dir=$cache/apt-source
source_apt() {
  apt-get -o APT::Sandbox::User=root -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" "$@"
}

write_source_entries() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  rm -rf "$apt_dir/sources.list.d"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local deb822=(/etc/apt/sources.list.d/*.sources)
  if [ -e "${deb822[0]}" ]; then
    awk -v codename="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      $0 ~ ("Suites:[^\n]*" codename) && /Types:[^\n]*deb/ && !/Enabled: *no/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' "${deb822[@]}" \
      >"$apt_dir/sources.list.d/source.sources"
  fi
  local one_line=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  grep -hE "^deb [^#]*[[:space:]]$codename" "${one_line[@]}" 2>/dev/null |
    sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/source.list" || true
}

fetch_source() {
  local source_dir=$1
  write_source_entries
  source_apt -qq update
  rm -rf "$source_dir" && mkdir -p "$source_dir"
  # Debian's patches are applied as for the Linux build (security fixes and build fixes).
  (cd "$source_dir" && source_apt -qq source "qt6-base=$qt_source_version" >/dev/null)
  # The files Debian's patches changed get the date of Debian's changelog, not the time of
  # unpacking: fetched again (for other patches of this build), the source then looks
  # unchanged to the build except where the new patches change it.
  local unpacked timestamp
  unpacked=$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  timestamp=$(dpkg-parsechangelog -l "$unpacked/debian/changelog" -STimestamp)
  find "$unpacked" -newer "$source_dir"/*.dsc -exec touch -h -d "@$timestamp" {} +
}

# An interrupted build goes on where it stopped: the unpacked source and the build folder stay
# until the prefix is complete. A change of the patches only builds what they touch.
work=$cache/qt-build-$key
if [ ! -f "$work/source/.patched-$patches_key" ]; then
  fetch_source "$work/source"
  qt_source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  for patch in "${qt_patches[@]}"; do
    patch -d "$qt_source" -p1 --quiet <"$patch"
  done
  touch "$work/source/.patched-$patches_key"
fi
qt_source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

echo "Qt for Windows: building $upstream_version into $prefix (about an hour of CPU time)" >&2
cmake -G Ninja -S "$qt_source" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${qt_configure_options[@]}" >"$work/configure.log"
cmake --build "$work/build" >>"$work/build.log"
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log"
# The licence texts and the source's version go with the libraries into every package.
mkdir -p "$prefix/licenses"
cp "$qt_source"/LICENSES/*.txt "$prefix/licenses/"
echo "$qt_source_version" >"$prefix/debian-source-version"
# Only a complete prefix is used; the build folder goes once it is.
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
