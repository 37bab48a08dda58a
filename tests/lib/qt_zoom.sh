# What the Qt a program runs on does to a zoomed window, for the shell tests. Sourced; then
#   qt_of PROGRAM                    the version of the Qt Core the program loads ("6.8.2")
#   zoom_redraws_otherwise PROGRAM   succeeds where that Qt draws a window zoomed there and back
#                                    otherwise than one never zoomed
# Known, until the zoom no longer changes the device pixel ratio: Qt 6.8 learns a window's ratio
# only at its next expose (tests/window_golden_test.cpp marks the same pictures, as
# kZoomRedrawsOtherwise). The checks so marked expect the difference and fail once it is gone,
# so that the mark goes with it.

qt_of() {  # qt_of PROGRAM
  local core
  core=$(readlink -f "$(ldd "$1" | awk '$1 ~ /^libQt6Core\.so/ { print $3 }')")
  echo "${core##*.so.}"
}

zoom_redraws_otherwise() {  # zoom_redraws_otherwise PROGRAM
  [ "$(printf '%s\n' 6.8 "$(qt_of "$1")" | sort -V | head -n1)" = 6.8 ]
}
