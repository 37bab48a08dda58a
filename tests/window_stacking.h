#pragma once

// Which element of the window a pointer meets, from the order in which the designed elements
// lie (tests/window_design.h) and where the design lies in the client area: which element takes
// a press at a point, and which pixels of a box can show, follow from that order alone.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <string>
#include <vector>

#include "screen_state.h"
#include "window_design.h"

namespace minaseria::testing_window {

// The window's elements, bottom first, where the design lies at `place` in a client area of
// `client` pixels.
class Stacking {
 public:
  Stacking(const DesignAt& place = {}, QSize client = kWindowSize)
      : place_(place), client_(client) {
    for (const DesignedElement& designed : WindowDesign()) {
      Element e = designed.element;
      e.rect = place.Rect(e.rect);
      elements_.push_back(e);
    }
  }

  const DesignAt& Place() const { return place_; }
  QSize Client() const { return client_; }
  const std::vector<Element>& Elements() const { return elements_; }

  // The element itself, with its rectangle here.
  Element Find(const Element& e) const {
    for (const Element& placed : elements_) {
      if (placed == e) return placed;
    }
    return Background();
  }

  Element Background() const { return {Element::Kind::Background, 0, QRect(QPoint(), client_)}; }

  // The element that takes a press at `point`: the topmost visible one.
  Element TopmostAt(QPoint point, const ScreenState& screen) const {
    for (auto e = elements_.rbegin(); e != elements_.rend(); ++e) {
      if (e->kind == Element::Kind::Overlay && !screen.overlays[e->index].visible) continue;
      if (e->rect.contains(point)) return *e;
    }
    return Background();
  }

  // The pixels of a box that nothing above it covers. A cell's own overlay is not counted: while
  // it shows it is the cell's look. Block lines all share one colour, so where two cross either
  // may lie on top: those pixels belong to neither.
  QRegion UncoveredPart(const Element& box) const {
    QRegion part(box.rect);
    bool above = false;
    for (const Element& e : elements_) {
      if (e == box) {
        above = true;
        continue;
      }
      if (!e.rect.intersects(box.rect)) continue;
      const bool otherLine = box.kind == Element::Kind::BlockLine && e.kind == box.kind;
      if ((above && e.kind != Element::Kind::Overlay) || otherLine) part -= e.rect;
    }
    return part;
  }

  // The client area that the design leaves over, on either side of it.
  QRegion Margins() const {
    return QRegion(QRect(QPoint(), client_)) - QRegion(place_.Rect(QRect(QPoint(), kWindowSize)));
  }

 private:
  DesignAt place_;
  QSize client_;
  std::vector<Element> elements_;
};

// How a report writes a point: "(211, 207)".
inline std::string PointText(QPoint p) {
  return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// And a size: "681x669".
inline std::string SizeText(QSize s) {
  return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

}  // namespace minaseria::testing_window
