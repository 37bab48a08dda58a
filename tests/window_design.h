#pragma once

// The window's design as the tests know it: every element with its name and its rectangle in
// twips (15 to a pixel), written from the design independently of the window's own tables, so
// that a wrong number in the window shows as a difference. Everything else in the tests that
// needs a place in the window takes it from here.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "screen_state.h"

namespace minaseria::testing_window {

inline constexpr int kTwipsPerPixel = 15;

struct Twips {
  int x, y, width, height;
};

inline QRect Px(const Twips& t) {
  return QRect(t.x / kTwipsPerPixel, t.y / kTwipsPerPixel, t.width / kTwipsPerPixel,
               t.height / kTwipsPerPixel);
}

// Where the window draws a rectangle of the design (`atOne`, in pixels at the design's size) at
// `zoom`, the design's top-left at `offset`: each edge on its own at the nearest logical pixel,
// so that boxes that meet or overlap in the design still do.
inline QRect PxAt(const QRect& atOne, double zoom, QPoint offset = {}) {
  const auto at = [zoom](int pixels) { return static_cast<int>(std::lround(pixels * zoom)); };
  const int left = at(atOne.x());
  const int top = at(atOne.y());
  return QRect(left + offset.x(), top + offset.y(), at(atOne.x() + atOne.width()) - left,
               at(atOne.y() + atOne.height()) - top);
}

// Where the design lies in a client area: drawn at `zoom`, its top-left `offset` pixels from the
// client area's.
struct DesignAt {
  double zoom = 1;
  QPoint offset;

  QRect Rect(const QRect& atOne) const { return PxAt(atOne, zoom, offset); }
  friend bool operator==(const DesignAt&, const DesignAt&) = default;
};

// The window's caption, the client area and where it is placed on the screen.
inline constexpr char kWindowCaption[] = "quvel-58ギャラリー\u3000ミナセリア";
inline constexpr Twips kWindowTwips{960, 1530, 10215, 10035};
inline const QSize kWindowSize = Px(kWindowTwips).size();

struct NamedTwips {
  const char* name;  // the window's name for the element
  const char* what;  // how a report calls it
  Twips twips;
};

// The labels in the order they are laid down; where two touch, neither reacts to the mouse.
inline constexpr NamedTwips kLabels[] = {
    {"Label9", "title banner", {6240, 120, 3495, 375}},
    {"Label1", "problem number caption", {6240, 750, 1695, 495}},
    {"Label4", "miss count caption", {6240, 1680, 2295, 495}},
    {"Label3", "message line", {6240, 2160, 3495, 735}},
    {"Label7", "time caption", {6240, 3240, 855, 495}},
    {"Label2", "palette caption", {1800, 6240, 2295, 255}},
    {"Label5", "indicator caption", {5640, 6240, 1455, 375}},
    {"Label10", "promotional line", {360, 7320, 9615, 375}},
    {"Label8", "gallery banner", {1200, 7680, 6855, 375}},
    {"Label6", "title and rules panel", {120, 8160, 9735, 975}},
    {"Label12", "feedback caption", {120, 9120, 2655, 375}},
    {"Label11", "contact line", {2880, 9120, 7095, 375}},
    {"Label13", "footer notice", {0, 9480, 9855, 495}},
};
inline constexpr int kLabelCount = static_cast<int>(std::size(kLabels));

enum FieldIndex { kProblemFieldIndex, kMissFieldIndex, kTimeFieldIndex };
inline constexpr NamedTwips kFields[] = {
    {"Text1", "problem field", {6600, 720, 735, 420}},
    {"Text2", "miss field", {7560, 1560, 375, 375}},
    {"Text3", "time field", {7080, 3120, 2295, 495}},
};

enum ButtonIndex { kSetProblem, kToggleAnswer, kProblemUp, kProblemDown };
// In ButtonIndex order; `what` is the caption.
inline constexpr NamedTwips kButtons[] = {
    {"Command1", "問題セット", {8400, 600, 1335, 735}},
    {"Command2", "解答を見る", {8400, 1440, 1335, 615}},
    {"Command3", "▲", {7800, 600, 375, 375}},
    {"Command4", "▼", {7800, 960, 375, 375}},
};
inline constexpr int kButtonCount = static_cast<int>(std::size(kButtons));

// The left edge of each board column and the top edge of each row.
inline constexpr int kCellEdgesTwips[9] = {360, 960, 1560, 2280, 2880, 3480, 4200, 4800, 5400};
inline constexpr int kBoxTwips = 615;
inline constexpr int kVerticalLineLeftTwips[] = {2160, 240, 4080, 6000};
inline constexpr int kHorizontalLineTopTwips[] = {240, 2160, 4080, 6000};
inline constexpr Twips kCoverTwips{7320, 3840, 2055, 2895};
inline constexpr Twips kBlankStoreTwips{7200, 6840, 135, 135};

inline QRect CellPx(int cell) {
  return Px({kCellEdgesTwips[cell % 9], kCellEdgesTwips[cell / 9], kBoxTwips, kBoxTwips});
}
// Palette tiles 0-8, then the indicator.
inline QRect PalettePx(int index) {
  const int left = index < kIndicatorIndex ? 360 + 600 * index : 6240;
  return Px({left, 6600, kBoxTwips, kBoxTwips});
}
// 0-3 vertical, 4-7 horizontal.
inline QRect BlockLinePx(int index) {
  return index < 4 ? Px({kVerticalLineLeftTwips[index], 240, 135, 5895})
                   : Px({360, kHorizontalLineTopTwips[index - 4], 5655, 135});
}
// The small image boxes that hold tile set 1 or 2.
inline QRect TileStorePx(int set, int index) {
  return Px({(set == 1 ? 7320 : 8400) + 120 * index, 6840, 135, 135});
}
inline QRect LabelPx(int index) {
  return Px(kLabels[index].twips);
}
inline QRect FieldPx(int index) {
  return Px(kFields[index].twips);
}
inline QRect ButtonPx(int index) {
  return Px(kButtons[index].twips);
}
// The board inside its outer block lines, and the row of the nine tiles and the indicator.
inline QRect BoardPx() {
  QRect board;
  for (int i = 0; i < 2 * kBlockLineCount; ++i) board = board.united(BlockLinePx(i));
  return board;
}
inline QRect PaletteRowPx() {
  return PalettePx(0).united(PalettePx(kIndicatorIndex));
}
inline const QRect kSetProblemButton = ButtonPx(kSetProblem);
inline const QRect kAnswerButton = ButtonPx(kToggleAnswer);
inline const QRect kUpButton = ButtonPx(kProblemUp);
inline const QRect kDownButton = ButtonPx(kProblemDown);

struct Element {
  enum class Kind {
    Background,  // the window itself, where no element lies
    Label,
    BlockLine,  // index 0-3 vertical, 4-7 horizontal
    Cell,
    Overlay,  // index: its cell
    PaletteBox,
    ImageStore,  // index 0-8 tile set 1, 9-17 tile set 2, 18 the blank
    Cover,
    TextField,  // index: FieldIndex
    Button,     // index: ButtonIndex
  };
  Kind kind = Kind::Background;
  int index = 0;
  QRect rect;  // pixels

  friend bool operator==(const Element& a, const Element& b) {
    return a.kind == b.kind && a.index == b.index;
  }
};

struct DesignedElement {
  Element element;
  QString name;  // the window's name for it: "Label9", "Picture1(40)", "Command1"
};

inline QString ArrayName(const char* array, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// Every element of the window, in the order they lie from the bottom: labels beneath
// everything, the block lines beneath the cells, each cell above the cells with lower index and
// its answer overlay directly on it, then the palette, the image stores, the cover, and the
// fields and buttons on top.
inline std::vector<DesignedElement> WindowDesign() {
  using K = Element::Kind;
  std::vector<DesignedElement> all;
  const auto add = [&all](K kind, int index, const QRect& rect, const QString& name) {
    all.push_back({{kind, index, rect}, name});
  };
  for (int i = 0; i < kLabelCount; ++i) add(K::Label, i, LabelPx(i), kLabels[i].name);
  for (int i = 0; i < 4; ++i) {
    add(K::BlockLine, i, BlockLinePx(i), ArrayName("Picture5", i));
    add(K::BlockLine, 4 + i, BlockLinePx(4 + i), ArrayName("Picture6", i));
  }
  for (int cell = 0; cell < kCellCount; ++cell) {
    add(K::Cell, cell, CellPx(cell), ArrayName("Picture1", cell));
    add(K::Overlay, cell, CellPx(cell), ArrayName("Picture3", cell));
  }
  for (int i = 0; i < kPaletteBoxCount; ++i)
    add(K::PaletteBox, i, PalettePx(i), ArrayName("Picture2", i));
  for (int i = 0; i < 9; ++i) {
    add(K::ImageStore, i, TileStorePx(1, i), ArrayName("Picture7", i));
    add(K::ImageStore, 9 + i, TileStorePx(2, i), ArrayName("Picture8", i));
  }
  add(K::ImageStore, 18, Px(kBlankStoreTwips), "Picture9");
  add(K::Cover, 0, Px(kCoverTwips), "Picture4");
  for (int i = 0; i < 3; ++i) add(K::TextField, i, FieldPx(i), kFields[i].name);
  for (int i = 0; i < kButtonCount; ++i) add(K::Button, i, ButtonPx(i), kButtons[i].name);
  return all;
}

// What a player calls an element: "問題セット", "cell 4", "palette tile 3", "the indicator",
// "problem field", "title banner". Unique for every element; the table printer and the tests in
// other languages find elements by it.
inline std::string PlainName(const Element& e) {
  using K = Element::Kind;
  const std::string n = std::to_string(e.index);
  switch (e.kind) {
    case K::Background:
      return "the window's background";
    case K::Label:
      return kLabels[e.index].what;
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
      return kFields[e.index].what;
    case K::Button:
      return kButtons[e.index].what;
  }
  return {};
}

// How a report calls an element: its plain name, and for a label its name in the window too.
inline std::string ElementName(const Element& e) {
  switch (e.kind) {
    case Element::Kind::Label:
      return std::string("label ") + kLabels[e.index].name + " (" + kLabels[e.index].what + ")";
    case Element::Kind::Button:
      return "button " + PlainName(e);
    default:
      return PlainName(e);
  }
}

}  // namespace minaseria::testing_window
