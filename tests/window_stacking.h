#pragma once

// Every element of the window that a pointer can meet, with its rectangle written from the
// window's design in twips (independently of the window's own tables), in stacking order from
// the bottom: labels beneath everything, the block lines beneath the cells, each cell above the
// cells with lower index and its answer overlay directly on it, then the palette, the image
// stores, the cover, and the fields and buttons on top. Which element takes a press at a point,
// and which pixels of a box can show, follow from this order alone.

#include <QRect>
#include <QRegion>
#include <string>
#include <vector>

#include "screen_state.h"
#include "window_fixture.h"

namespace minaseria::testing_window {

struct Element {
  enum class Kind {
    Background,  // the window itself, where no element lies
    Label,
    BlockLine,  // index 0-3 vertical, 4-7 horizontal
    Cell,
    Overlay,  // index: its cell
    PaletteBox,
    ImageStore,
    Cover,
    TextField,  // index 0 problem, 1 miss count, 2 time
    Button,     // index: kSetProblem ... kProblemDown
  };
  Kind kind = Kind::Background;
  int index = 0;
  QRect rect;

  friend bool operator==(const Element& a, const Element& b) {
    return a.kind == b.kind && a.index == b.index;
  }
};

enum ButtonIndex { kSetProblem, kToggleAnswer, kProblemUp, kProblemDown };
enum FieldIndex { kProblemFieldIndex, kMissFieldIndex, kTimeFieldIndex };

inline constexpr QSize kWindowSize{10215 / 15, 10035 / 15};

struct NamedTwips {
  const char* name;
  int x, y, width, height;
};

// The labels in the order they are laid down; where two touch, neither reacts to the mouse.
inline constexpr NamedTwips kLabelTwips[] = {
    {"Label9", 6240, 120, 3495, 375},  {"Label1", 6240, 750, 1695, 495},
    {"Label4", 6240, 1680, 2295, 495}, {"Label3", 6240, 2160, 3495, 735},
    {"Label7", 6240, 3240, 855, 495},  {"Label2", 1800, 6240, 2295, 255},
    {"Label5", 5640, 6240, 1455, 375}, {"Label10", 360, 7320, 9615, 375},
    {"Label8", 1200, 7680, 6855, 375}, {"Label6", 120, 8160, 9735, 975},
    {"Label12", 120, 9120, 2655, 375}, {"Label11", 2880, 9120, 7095, 375},
    {"Label13", 0, 9480, 9855, 495},
};
inline constexpr NamedTwips kFieldTwips[] = {
    {"problem field", 6600, 720, 735, 420},
    {"miss field", 7560, 1560, 375, 375},
    {"time field", 7080, 3120, 2295, 495},
};
// In ButtonIndex order.
inline constexpr NamedTwips kButtonTwips[] = {
    {"問題セット", 8400, 600, 1335, 735},
    {"解答を見る", 8400, 1440, 1335, 615},
    {"▲", 7800, 600, 375, 375},
    {"▼", 7800, 960, 375, 375},
};
inline constexpr int kVerticalLineLeftTwips[] = {2160, 240, 4080, 6000};
inline constexpr int kHorizontalLineTopTwips[] = {240, 2160, 4080, 6000};

inline QRect PxOf(const NamedTwips& t) {
  return Px(t.x, t.y, t.width, t.height);
}

inline QRect BlockLinePx(int index) {
  return index < 4 ? Px(kVerticalLineLeftTwips[index], 240, 135, 5895)
                   : Px(360, kHorizontalLineTopTwips[index - 4], 5655, 135);
}

// Bottom first.
inline std::vector<Element> WindowStack() {
  using K = Element::Kind;
  std::vector<Element> stack;
  for (int i = 0; i < static_cast<int>(std::size(kLabelTwips)); ++i) {
    stack.push_back({K::Label, i, PxOf(kLabelTwips[i])});
  }
  for (int i = 0; i < 4; ++i) {
    stack.push_back({K::BlockLine, i, BlockLinePx(i)});
    stack.push_back({K::BlockLine, 4 + i, BlockLinePx(4 + i)});
  }
  for (int cell = 0; cell < kCellCount; ++cell) {
    stack.push_back({K::Cell, cell, CellPx(cell)});
    stack.push_back({K::Overlay, cell, CellPx(cell)});
  }
  for (int i = 0; i < kPaletteBoxCount; ++i) stack.push_back({K::PaletteBox, i, PalettePx(i)});
  for (int i = 0; i < 9; ++i) {
    stack.push_back({K::ImageStore, i, Px(7320 + 120 * i, 6840, 135, 135)});
    stack.push_back({K::ImageStore, 9 + i, Px(8400 + 120 * i, 6840, 135, 135)});
  }
  stack.push_back({K::ImageStore, 18, Px(7200, 6840, 135, 135)});
  stack.push_back({K::Cover, 0, Px(7320, 3840, 2055, 2895)});
  for (int i = 0; i < 3; ++i) stack.push_back({K::TextField, i, PxOf(kFieldTwips[i])});
  for (int i = 0; i < 4; ++i) stack.push_back({K::Button, i, PxOf(kButtonTwips[i])});
  return stack;
}

inline const std::vector<Element>& Stack() {
  static const std::vector<Element> stack = WindowStack();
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

inline std::string ElementName(const Element& e) {
  using K = Element::Kind;
  const std::string n = std::to_string(e.index);
  switch (e.kind) {
    case K::Background:
      return "the window's background";
    case K::Label:
      return std::string("label ") + kLabelTwips[e.index].name;
    case K::BlockLine:
      return e.index < 4 ? "vertical block line " + n
                         : "horizontal block line " + std::to_string(e.index - 4);
    case K::Cell:
      return "cell " + n;
    case K::Overlay:
      return "answer overlay " + n;
    case K::PaletteBox:
      return e.index == kIndicatorIndex ? "the indicator" : "palette tile " + n;
    case K::ImageStore:
      return "image store " + n;
    case K::Cover:
      return "the cover";
    case K::TextField:
      return kFieldTwips[e.index].name;
    case K::Button:
      return std::string("button ") + kButtonTwips[e.index].name;
  }
  return {};
}

}  // namespace minaseria::testing_window
