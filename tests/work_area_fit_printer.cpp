// Prints where the work-area rule (window/work_area_fit.h) puts the window's client area, for
// the tests that start the real program on a desktop and look where its window opened:
//
//   work_area_fit_printer DESIGNED FRAME WORK_AREA SCALE
//
// DESIGNED is the client area's designed place in logical pixels and WORK_AREA the work area in
// device pixels, each "X,Y WIDTHxHEIGHT"; FRAME the title bar and borders around the client
// area in device pixels, "LEFT,TOP,RIGHT,BOTTOM"; SCALE the desktop's scale as a factor (1.25),
// on a desktop of one screen. Prints the client area in device pixels, "X,Y WIDTHxHEIGHT".
#include <cstdio>

#include "work_area_fit.h"

namespace {

using minaseria::DeviceRect;
using minaseria::FittedClientPosition;
using minaseria::ScreenScale;

bool ReadRect(const char* text, QRect& rect) {
  int x = 0, y = 0, width = 0, height = 0;
  char end = 0;
  if (std::sscanf(text, "%d,%d %dx%d%c", &x, &y, &width, &height, &end) != 4) return false;
  rect = QRect(x, y, width, height);
  return true;
}

bool ReadMargins(const char* text, QMargins& margins) {
  int left = 0, top = 0, right = 0, bottom = 0;
  char end = 0;
  if (std::sscanf(text, "%d,%d,%d,%d%c", &left, &top, &right, &bottom, &end) != 4) return false;
  margins = QMargins(left, top, right, bottom);
  return true;
}

bool ReadFactor(const char* text, qreal& factor) {
  double value = 0;
  char end = 0;
  if (std::sscanf(text, "%lf%c", &value, &end) != 1 || value <= 0) return false;
  factor = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QRect designed;
  QMargins frame;
  QRect workArea;
  ScreenScale screen;
  if (argc != 5 || !ReadRect(argv[1], designed) || !ReadMargins(argv[2], frame) ||
      !ReadRect(argv[3], workArea) || !ReadFactor(argv[4], screen.factor)) {
    std::fprintf(stderr,
                 "usage: work_area_fit_printer 'X,Y WxH' LEFT,TOP,RIGHT,BOTTOM 'X,Y WxH' SCALE\n");
    return 2;
  }
  const QPoint place = FittedClientPosition(designed, frame, workArea, screen);
  const QRect client = DeviceRect(QRect(place, designed.size()), screen);
  std::printf("%d,%d %dx%d\n", client.x(), client.y(), client.width(), client.height());
  return 0;
}
