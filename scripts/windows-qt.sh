#!/usr/bin/env bash
# Cross-builds a static Qt for 64-bit Windows (Core, Gui, Widgets, Test, and the Windows and
# offscreen platform plugins) with MinGW-w64, from Debian's own qt6-base source (the same Qt as
# the Linux build), and keeps the result in a cache outside the checkout. Prints the Qt prefix
# as its last line.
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

# Only what the game and its tests use: a window of painted widgets, line edits and push buttons
# in the Fusion style, a timer, pictures unpacked at build time, QPainter text, accessibility
# (with the Windows UI Automation bridge of the platform plugin), and Qt Test on the offscreen
# platform for the tests. Everything else is switched off with Qt's own feature switches, so it
# is neither compiled nor shipped. The line edits keep what a player can do in them: the
# clipboard, drag and drop, their context menu and their key bindings (action, menu,
# contextmenu, shortcut), the cursor and input methods. Qt 6.4's own sources need three more
# that the game does not: settings (Gui's FreeType font database reads the fonts' registry key
# through QSettings), temporaryfile (the Windows plugin's file dialog) and abstractslider
# (Widgets' precompiled header); some of the switches below need a fix in Qt's source to build
# at all (scripts/qt-patches/widgets-*.patch and core-pcre2-*.patch).
qt_configure_options=(
  -DCMAKE_BUILD_TYPE=Release
  # Static libraries: each program links only the parts of Qt it calls (Qt adds
  # -ffunction-sections and --gc-sections to static builds), so the game is one file with no
  # Qt libraries or plugins beside it. Its licence note says how to relink it with another Qt.
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  # Optimised for size rather than speed (-Os instead of -O3 in Core and Gui): smaller
  # libraries, a shorter build, and nothing the game draws is slow.
  -DFEATURE_optimize_size=ON
  # OpenGL and Vulkan: FEATURE_opengl=OFF alone leaves dynamic GL on, and the Windows platform
  # plugin then fails to compile; INPUT_opengl=no turns it off whole.
  -DINPUT_opengl=no
  -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF
  # Tablets: Debian's source leaves out src/3rdparty/wintab, which the Windows plugin's tablet
  # support includes.
  -DFEATURE_tabletevent=OFF
  # A second Windows platform plugin (Direct2D) the game does not use.
  -DFEATURE_direct2d=OFF
  # The other modules: D-Bus, network, SQL, printing, Qt Concurrent, XML.
  -DFEATURE_dbus=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  # Nothing from the build machine's /usr may leak into a Windows build: Qt's bundled zlib,
  # libpng, FreeType, HarfBuzz and double-conversion are used (PCRE2 is not built: regular
  # expressions are off, below). Resources are compressed with zlib (no zstd).
  -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_zstd=OFF
  # Image formats and image extras: only PNG stays (the tests read the committed pictures) and
  # XPM (drag and drop's cursors). No image plugins, animated images, QPicture or PDF.
  -DFEATURE_imageformatplugin=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_imageformat_bmp=OFF
  -DFEATURE_imageformat_ppm=OFF
  -DFEATURE_imageformat_xbm=OFF
  -DFEATURE_image_heuristic_mask=OFF
  -DFEATURE_image_text=OFF
  -DFEATURE_movie=OFF
  -DFEATURE_picture=OFF
  -DFEATURE_pdf=OFF
  # Painting in 16 bits per channel and in floating point: the game paints 8-bit pictures.
  -DFEATURE_raster_64bit=OFF
  -DFEATURE_raster_fp=OFF
  # Text document formats: HTML and CSS, Markdown, ODF; rich text in labels, colour names.
  -DFEATURE_texthtmlparser=OFF
  -DFEATURE_cssparser=OFF
  -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_colornames=OFF
  # The item models and views, with their proxies, completers and the file system model.
  -DFEATURE_itemmodel=OFF
  -DFEATURE_itemviews=OFF
  -DFEATURE_itemmodeltester=OFF
  # The dialogs.
  -DFEATURE_dialog=OFF
  -DFEATURE_dialogbuttonbox=OFF
  -DFEATURE_colordialog=OFF
  -DFEATURE_errormessage=OFF
  -DFEATURE_filedialog=OFF
  -DFEATURE_fontdialog=OFF
  -DFEATURE_inputdialog=OFF
  -DFEATURE_messagebox=OFF
  -DFEATURE_progressdialog=OFF
  -DFEATURE_wizard=OFF
  # Every other widget: the game has line edits, push buttons, a label and widgets of its own.
  -DFEATURE_buttongroup=OFF
  -DFEATURE_calendarwidget=OFF
  -DFEATURE_checkbox=OFF
  -DFEATURE_combobox=OFF
  -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_datetimeedit=OFF
  -DFEATURE_dial=OFF
  -DFEATURE_dockwidget=OFF
  -DFEATURE_fontcombobox=OFF
  -DFEATURE_formlayout=OFF
  -DFEATURE_graphicseffect=OFF
  -DFEATURE_graphicsview=OFF
  -DFEATURE_groupbox=OFF
  -DFEATURE_keysequenceedit=OFF
  -DFEATURE_lcdnumber=OFF
  -DFEATURE_mainwindow=OFF
  -DFEATURE_mdiarea=OFF
  -DFEATURE_menubar=OFF
  -DFEATURE_progressbar=OFF
  -DFEATURE_radiobutton=OFF
  -DFEATURE_resizehandler=OFF
  -DFEATURE_rubberband=OFF
  -DFEATURE_scrollarea=OFF
  -DFEATURE_scrollbar=OFF
  -DFEATURE_scroller=OFF
  -DFEATURE_sizegrip=OFF
  -DFEATURE_slider=OFF
  -DFEATURE_spinbox=OFF
  -DFEATURE_splashscreen=OFF
  -DFEATURE_splitter=OFF
  -DFEATURE_stackedwidget=OFF
  -DFEATURE_statusbar=OFF
  -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_tabbar=OFF
  -DFEATURE_tabwidget=OFF
  -DFEATURE_textbrowser=OFF
  -DFEATURE_textedit=OFF
  -DFEATURE_toolbar=OFF
  -DFEATURE_toolbox=OFF
  -DFEATURE_toolbutton=OFF
  -DFEATURE_validator=OFF
  # Help on widgets: tool tips, status tips, What's This.
  -DFEATURE_tooltip=OFF
  -DFEATURE_statustip=OFF
  -DFEATURE_whatsthis=OFF
  # The styles other than Fusion (Windows, Windows Vista as a plugin) and style sheets.
  -DFEATURE_style_windows=OFF
  -DFEATURE_style_windowsvista=OFF
  -DFEATURE_style_stylesheet=OFF
  # The animation framework and its easing curves, gestures, the undo framework.
  -DFEATURE_animation=OFF
  -DFEATURE_easingcurve=OFF
  -DFEATURE_gestures=OFF
  -DFEATURE_undocommand=OFF
  # Desktop integration: the system tray, opening URLs, session management.
  -DFEATURE_systemtrayicon=OFF
  -DFEATURE_desktopservices=OFF
  -DFEATURE_sessionmanager=OFF
  # Core: MIME types with their database, time zones with their data, the other calendars,
  # date-time parsing, XML streams, CBOR writing, processes, shared memory and system
  # semaphores, file system watching, translations, command-line parsing, QFuture, the
  # speed-optimised SHA-3, regular expressions (and with them PCRE2).
  -DFEATURE_mimetype=OFF
  -DFEATURE_timezone=OFF
  -DFEATURE_hijricalendar=OFF
  -DFEATURE_jalalicalendar=OFF
  -DFEATURE_datetimeparser=OFF
  -DFEATURE_xmlstream=OFF
  -DFEATURE_cborstreamwriter=OFF
  -DFEATURE_process=OFF
  -DFEATURE_processenvironment=OFF
  -DFEATURE_sharedmemory=OFF
  -DFEATURE_systemsemaphore=OFF
  -DFEATURE_filesystemwatcher=OFF
  -DFEATURE_translation=OFF
  -DFEATURE_commandlineparser=OFF
  -DFEATURE_future=OFF
  -DFEATURE_sha3_fast=OFF
  -DFEATURE_regularexpression=OFF
  # qmake's files and the Android deployment tool: the game is built with CMake, for Windows.
  -DFEATURE_qmake=OFF
  -DFEATURE_androiddeployqt=OFF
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

echo "Qt for Windows: building $upstream_version into $prefix (about 6 to 11 minutes on two cores)" >&2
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
