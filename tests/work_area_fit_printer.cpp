// Prints where and how large the work-area rules (window/work_area_fit.h) show the window's
// client area, for the tests that start the real program on a desktop and look where its window
// is: where it opens, at the start-up zoom, and after each zoom key a player presses:
//
//   work_area_fit_printer DESIGNED FRAME WORK_AREA SCALE [KEY...]
//
// DESIGNED is the client area's designed place in logical pixels and WORK_AREA the work area in
// device pixels, each "X,Y WIDTHxHEIGHT"; FRAME the title bar and borders around the client
// area in device pixels, "LEFT,TOP,RIGHT,BOTTOM"; SCALE the desktop's scale as a factor (1.25),
// on a desktop of one screen; each KEY "+", "-" or "0" (Ctrl and plus, minus, 0). Prints a line
// for the opening and one for each key: the client area in device pixels and the zoom in
// percent, "X,Y WIDTHxHEIGHT PERCENT". And
//
//   work_area_fit_printer --fit DESIGN CLIENT PERCENT
//
// prints where the design (DESIGN, its size at the design's zoom, "WIDTHxHEIGHT") lies in a client
// area of the size CLIENT that the player resized the window to, the last zoom asked for being
// PERCENT (FitDesign): "PERCENT X Y", the zoom it is drawn at and its top-left in the client
// area, in logical pixels.
#include <cstdio>
#include <cstring>
#include <vector>

#include "work_area_fit.h"

namespace {

using minaseria::DesignPlace;
using minaseria::DeviceRect;
using minaseria::FitDesign;
using minaseria::LargestFittingZoom;
using minaseria::OpeningPlace;
using minaseria::PlaceAfterZoom;
using minaseria::PlaceAtStartUp;
using minaseria::ScreenScale;
using minaseria::ZoomAfter;
using minaseria::ZoomKey;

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

bool ReadKey(const char* text, ZoomKey& key) {
  if (std::strcmp(text, "+") == 0) {
    key = ZoomKey::In;
  } else if (std::strcmp(text, "-") == 0) {
    key = ZoomKey::Out;
  } else if (std::strcmp(text, "0") == 0) {
    key = ZoomKey::Reset;
  } else {
    return false;
  }
  return true;
}

bool ReadSize(const char* text, QSize& size) {
  int width = 0, height = 0;
  char end = 0;
  if (std::sscanf(text, "%dx%d%c", &width, &height, &end) != 2) return false;
  size = QSize(width, height);
  return true;
}

int PrintFit(int argc, char** argv) {
  QSize design;
  QSize client;
  qreal percent = 0;
  if (argc != 5 || !ReadSize(argv[2], design) || !ReadSize(argv[3], client) ||
      !ReadFactor(argv[4], percent)) {
    std::fprintf(stderr, "usage: work_area_fit_printer --fit WxH WxH PERCENT\n");
    return 2;
  }
  const DesignPlace place = FitDesign(client, design, percent / 100);
  std::printf("%.17g %d %d\n", place.zoom * 100, place.offset.x(), place.offset.y());
  return 0;
}

void Print(const QRect& client, qreal zoom) {
  std::printf("%d,%d %dx%d %g\n", client.x(), client.y(), client.width(), client.height(),
              zoom * 100);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--fit") == 0) return PrintFit(argc, argv);
  QRect designed;
  QMargins frame;
  QRect workArea;
  ScreenScale screen;
  std::vector<ZoomKey> keys(static_cast<std::size_t>(argc > 5 ? argc - 5 : 0));
  bool read = argc >= 5 && ReadRect(argv[1], designed) && ReadMargins(argv[2], frame) &&
              ReadRect(argv[3], workArea) && ReadFactor(argv[4], screen.factor);
  for (std::size_t i = 0; read && i < keys.size(); ++i) read = ReadKey(argv[5 + i], keys[i]);
  if (!read) {
    std::fprintf(stderr,
                 "usage: work_area_fit_printer 'X,Y WxH' LEFT,TOP,RIGHT,BOTTOM 'X,Y WxH' SCALE "
                 "[+|-|0 ...]\n");
    return 2;
  }
  const OpeningPlace opening = PlaceAtStartUp(designed, frame, workArea, screen);
  const qreal largest = LargestFittingZoom(designed.size(), frame, workArea, screen.factor);
  QRect client = opening.logical;
  qreal zoom = opening.zoom;
  Print(DeviceRect(client, screen), zoom);
  for (ZoomKey key : keys) {
    const qreal next = ZoomAfter(key, zoom, opening.zoom, largest);
    if (next != zoom) {
      client = PlaceAfterZoom(client, designed.size(), next, frame, workArea, screen);
    }
    zoom = next;
    Print(DeviceRect(client, screen), zoom);
  }
  return 0;
}
