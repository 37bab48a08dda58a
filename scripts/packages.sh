# Debian packages the game, the tests and the other builds need, and a function that installs
# the missing ones. Sourced by run.sh, test.sh, CI, the hardening scripts and the Windows build.

# The game: what builds it (compiler and build tools; Qt; libxcb's headers, through which the
# window reads an X11 desktop's work area and asks its window manager for its frame: no Qt
# package brings them, only the tests' libx11-dev does; libpng for the build's picture unpacker,
# content/raw_picture.cpp) and what it needs when it runs (the interface font, and libcanberra,
# which sounds the beep on Wayland). ./run.sh installs these and nothing else.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libxcb1-dev libpng-dev fonts-ipafont-gothic
  libcanberra0)

# The private session every test that runs the real program starts (tests/session): an X
# server, a session bus, the AT-SPI accessibility bus and registry (and gdbus to switch it on),
# and Weston's headless compositor with Qt's Wayland platform plugin.
SESSION_PACKAGES=(xvfb dbus-daemon libglib2.0-bin at-spi2-core weston qt6-wayland)

# Everything ./test.sh runs, by what needs it:
TEST_PACKAGES=("${SESSION_PACKAGES[@]}"
  # the C++ tests, and Qt's private headers, through which the offscreen tests set their screen,
  # switch accessibility on as a screen reader would and send the platform's own input events
  libgtest-dev qt6-base-private-dev
  # the stand-in of the desktop's settings portal (tests/session/stand_in_settings_portal.py),
  # a D-Bus service in Python through GLib's GDBus
  python3-gi
  # the end-to-end tests: clicks and keys, window geometry, screen capture and pixel reading,
  # the close request a window manager would send, and a screen reader's AT-SPI client
  xdotool x11-utils imagemagick python3-xlib python3-pyatspi
  # the picture renderer's check (Debian's Pillow and the font the pictures are drawn with);
  # Pillow also compares the compositor's screenshots with the golden pictures
  python3-pil fonts-klee
  # what the screen reader Orca says while the game is played (tests/e2e/orca_hears.py)
  orca
  # the Debian package check: building the package, lintian and the validators
  dpkg-dev file lintian desktop-file-utils appstream
  # the benchmarks and the start-up probe: Google Benchmark and the X libraries it watches with
  libbenchmark-dev libx11-dev libxdamage-dev libxtst-dev)

# The Debian release this machine runs (/etc/os-release: 12, 13), for what it names otherwise.
DEBIAN_RELEASE=$(. /etc/os-release 2>/dev/null && echo "${VERSION_ID:-}")
# The problem field fuzzer (tests/fuzz/run.sh): the release's clang and its libFuzzer runtime
# (MINASERIA_FUZZ_CXX is the fuzz preset's compiler). CI installs them; ./test.sh runs a short
# fuzzing pass only when they are present.
case "$DEBIAN_RELEASE" in
  12) fuzz_clang=14 ;;
  13) fuzz_clang=19 ;;
  *) fuzz_clang= ;;
esac
if [ -n "$fuzz_clang" ]; then
  FUZZ_PACKAGES=("clang-$fuzz_clang" "libclang-rt-$fuzz_clang-dev")
  export MINASERIA_FUZZ_CXX=clang++-$fuzz_clang
else
  FUZZ_PACKAGES=()
fi
unset fuzz_clang
# scripts/debian-root.sh (CI's Debian 13 stage, tests/goldens/record.sh --debian N): a Debian
# root of another release, and the keys its archive is signed with.
DEBIAN_ROOT_PACKAGES=(debootstrap debian-archive-keyring)
# tests/memcheck.sh: the test executables under valgrind.
MEMCHECK_PACKAGES=(valgrind)
# tests/coverage.sh: line and branch coverage of play/ and content/.
COVERAGE_PACKAGES=(gcovr)
# bench/startup.py's third baseline, a generic Sudoku (/usr/games/sgt-solo), and the desktop's
# settings portal with its GTK back end, which --portal real starts on the session's bus. Only the
# start-up comparison uses them, and Solo is left out there when missing: ./test.sh does not
# install them.
BENCH_PACKAGES=(sgt-puzzles xdg-desktop-portal xdg-desktop-portal-gtk)
# The Windows build (scripts/windows.sh): the MinGW-w64 cross compiler, dpkg-source to unpack
# Debian's Qt source for the cross-built Qt, GoogleTest's source for the cross-built tests,
# Wine to run the tests, and NSIS for the installer.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev googletest wine wine64 nsis)

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

packages_installed() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || return 1
  done
}
