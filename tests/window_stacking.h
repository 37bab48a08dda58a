#pragma once

// Which element of the window a pointer meets, from the order in which the designed elements
// lie (tests/window_design.h): which element takes a press at a point, and which pixels of a
// box can show, follow from that order alone.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <string>
#include <vector>

#include "screen_state.h"
#include "window_design.h"

namespace minaseria::testing_window {

// Bottom first.
inline const std::vector<Element>& Stack() {
  static const std::vector<Element> stack = [] {
    std::vector<Element> elements;
    for (const DesignedElement& designed : WindowDesign()) elements.push_back(designed.element);
    return elements;
  }();
  return stack;
}

// The element that takes a press at `point`: the topmost visible one.
inline Element TopmostAt(QPoint point, const ScreenState& screen) {
  const std::vector<Element>& stack = Stack();
  for (auto e = stack.rbegin(); e != stack.rend(); ++e) {
    if (e->kind == Element::Kind::Overlay && !screen.overlays[e->index].visible) continue;
    if (e->rect.contains(point)) return *e;
  }
  return {Element::Kind::Background, 0, QRect(QPoint(0, 0), kWindowSize)};
}

// The pixels of a box that nothing above it covers. A cell's own overlay is not counted: while
// it shows it is the cell's look. Block lines all share one colour, so where two cross either
// may lie on top: those pixels belong to neither.
inline QRegion UncoveredPart(const Element& box) {
  const std::vector<Element>& stack = Stack();
  QRegion part(box.rect);
  bool above = false;
  for (const Element& e : stack) {
    if (e == box) {
      above = true;
      continue;
    }
    const bool otherLine = box.kind == Element::Kind::BlockLine && e.kind == box.kind;
    if ((above && e.kind != Element::Kind::Overlay) || otherLine) part -= e.rect;
  }
  return part;
}

// How a report writes a point: "(211, 207)".
inline std::string PointText(QPoint p) {
  return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

}  // namespace minaseria::testing_window
