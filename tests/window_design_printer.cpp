// Prints the window's design as the tests know it (window_design.h), for the tests written in
// other languages, so that they click, crop and compare by name and never write a position or
// the caption. One line a fact, its fields separated by tabs:
//
//   caption  TEXT                                  the window's caption
//   window   X  Y  WIDTH  HEIGHT                   the client area's designed place on the screen
//   box      NAME  X  Y  WIDTH  HEIGHT  CX  CY     an element or a region, and its centre (the
//                                                  point a click aims at)
//
// A box's rectangle is in pixels at scale 1, relative to the client area; or, given ZOOM X Y,
// where the window draws it at that zoom with the design's top-left X, Y pixels into the client
// area (PxAt):
//
//   window_design_printer [ZOOM X Y]
//
// Each element has a line under its plain name ("問題セット", "cell 4", "palette tile 3") and one
// under its name in the window ("Command1", "Picture1(4)"); the regions "board" and "palette" have
// one each. No name may stand on two lines: the printer refuses such a table (exit status 1).
#include <QRect>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "window_design.h"

namespace minaseria::testing_window {
namespace {

struct Box {
  std::string name;
  QRect rect;
};

std::vector<Box> Boxes() {
  std::vector<Box> boxes{{"board", BoardPx()}, {"palette", PaletteRowPx()}};
  for (const DesignedElement& designed : WindowDesign()) {
    boxes.push_back({PlainName(designed.element), designed.element.rect});
    boxes.push_back({designed.name.toStdString(), designed.element.rect});
  }
  return boxes;
}

// The first name that stands on two boxes, or an empty string.
std::string RepeatedName(const std::vector<Box>& boxes) {
  std::set<std::string> seen;
  for (const Box& box : boxes) {
    if (!seen.insert(box.name).second) return box.name;
  }
  return {};
}

// Where each box is drawn with the design at `zoom`, its top-left at `offset`.
std::vector<Box> DrawnAt(std::vector<Box> boxes, double zoom, QPoint offset) {
  for (Box& box : boxes) box.rect = PxAt(box.rect, zoom, offset);
  return boxes;
}

void Print(const std::vector<Box>& boxes) {
  std::printf("caption\t%s\n", kWindowCaption);
  const QRect window = Px(kWindowTwips);
  std::printf("window\t%d\t%d\t%d\t%d\n", window.x(), window.y(), window.width(), window.height());
  for (const Box& box : boxes) {
    const QRect& r = box.rect;
    std::printf("box\t%s\t%d\t%d\t%d\t%d\t%d\t%d\n", box.name.c_str(), r.x(), r.y(), r.width(),
                r.height(), r.center().x(), r.center().y());
  }
}

}  // namespace
}  // namespace minaseria::testing_window

int main(int argc, char** argv) {
  using namespace minaseria::testing_window;
  if (argc != 1 && argc != 4) {
    std::fprintf(stderr, "usage: window_design_printer [ZOOM X Y]\n");
    return 2;
  }
  const std::vector<Box> boxes = argc == 4 ? DrawnAt(Boxes(), std::atof(argv[1]),
                                                     QPoint(std::atoi(argv[2]), std::atoi(argv[3])))
                                           : Boxes();
  const std::string repeated = RepeatedName(boxes);
  if (!repeated.empty()) {
    std::fprintf(stderr, "window design: the name '%s' stands on two boxes\n", repeated.c_str());
    return 1;
  }
  Print(boxes);
  return 0;
}
