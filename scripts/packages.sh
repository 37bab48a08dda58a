# Debian packages the build and the tests need, and a function that installs the missing ones.
# Sourced by run.sh and test.sh.

BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev qt6-base-dev fonts-ipafont-gothic)
TEST_PACKAGES=()
# The picture renderer's check: Debian's Pillow and the font the pictures are drawn with.
TEST_PACKAGES+=(python3-pil fonts-klee)
# The Debian package check: building the package, lintian, validators, and an X server on which
# the unpacked program shows its window.
TEST_PACKAGES+=(dpkg-dev file lintian desktop-file-utils appstream xvfb xdotool x11-utils)
# The problem field fuzzer (tests/fuzz/run.sh): clang 14 and its libFuzzer runtime. CI installs
# them; ./test.sh runs a short fuzzing pass only when they are present.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# tests/memcheck.sh: the test executables under valgrind.
MEMCHECK_PACKAGES=(valgrind)
# tests/coverage.sh: line and branch coverage of play/ and content/.
COVERAGE_PACKAGES=(gcovr)
# The window's end-to-end test and screenshot: an X server, clicks, screen capture and pixel
# reading, and the close request a window manager would send.
TEST_PACKAGES+=(xvfb xdotool imagemagick x11-utils python3-xlib)
# The window's accessibility tests switch Qt's accessibility on through its platform interface.
BUILD_PACKAGES+=(qt6-base-private-dev)
# Benchmarks and the start-up harness (bench/): Google Benchmark, a private X server, the X
# libraries of the probe, and Debian's Python for the driver.
TEST_PACKAGES+=(libbenchmark-dev xvfb libx11-dev libxdamage-dev libxtst-dev python3)
# Playing through a screen reader's eyes: a private D-Bus session, the AT-SPI accessibility bus
# and registry, and Debian's Python client for it; keys come from xdotool.
TEST_PACKAGES+=(dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi xdotool)
# The build unpacks the pictures from PNG with libpng (content/raw_picture.cpp).
BUILD_PACKAGES+=(libpng-dev)
# The Wayland tests (tests/wayland/): Weston's headless compositor and its screenshooter, Qt's
# Wayland platform plugin, the real libcanberra for the beep without a sound server, and
# Debian's Pillow to compare the compositor's screenshot with the golden pictures.
TEST_PACKAGES+=(weston qt6-wayland libcanberra0 python3-pil)
# bench/startup.py's third baseline, a generic Sudoku (/usr/games/sgt-solo). Only the start-up
# comparison uses it, and it is left out there when missing: ./test.sh does not install it.
BENCH_PACKAGES=(sgt-puzzles)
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
