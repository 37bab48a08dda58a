#pragma once

#include <array>

#include "colour.h"
#include "twips.h"

namespace minaseria {

// Where everything in the window sits, in twips from the top-left of the client area.

// The client area's place on the screen was designed for a screen at least about 800 pixels
// tall; where the window does not fit in the work area there, start-up moves it inside
// (work_area_fit.h).
inline constexpr TwipsRect kClientArea{960, 1530, 10215, 10035};
inline constexpr char kWindowCaption[] = "quvel-58ギャラリー\u3000ミナセリア";

// Board cells, palette tiles and the indicator share one box size.
inline constexpr int kTileBoxTwips = 615;

TwipsRect CellRect(int cell);             // Picture1(0..80); overlays fill their cell
TwipsRect PaletteRect(int index);         // Picture2(0..8) tiles, Picture2(9) the indicator
TwipsRect VerticalLineRect(int index);    // Picture5(0..3)
TwipsRect HorizontalLineRect(int index);  // Picture6(0..3)
TwipsRect TileStoreRect(int setNumber, int index);  // Picture7(0..8) set 1, Picture8(0..8) set 2
TwipsRect BlankStoreRect();                         // Picture9
TwipsRect CoverRect();                              // Picture4

enum class ElementKind { Label, TextField, Button };
enum class TextAlign { Left, Centre };
// SingleLine: a caption that must read on one line; it keeps its font size and, when the text
// is wider than the label, draws its letters closer together instead of wrapping.
enum class TextFlow { Wrap, SingleLine };

struct FontSpec {
  int hundredthPoints = 0;  // 0: the window's default font
  bool bold = false;
  bool italic = false;
};

struct TextElement {
  const char* name;
  ElementKind kind;
  TwipsRect rect;
  const char* text;
  Colour background = kSystemDefaultColour;
  Colour foreground = kSystemDefaultColour;
  TextAlign align = TextAlign::Left;
  FontSpec font;
  TextFlow flow = TextFlow::Wrap;
  const char* breakBefore = nullptr;  // the drawn text starts a new line here
};

inline constexpr int kTextElementCount = 20;
// Labels first, then the fields and buttons in their focus order.
extern const std::array<TextElement, kTextElementCount> kTextElements;

// A cell's notes: tile number `tile` (1-9) at place `tile` of a 3 x 3 grid over the cell's
// picture area, in the palette's order (1 2 3 / 4 5 6 / 7 8 9), each its kanji in the window's
// font at kNoteFont, centred in its place.
TwipsRect NoteRect(int cell, int tile);
// 10.5 points, 14 pixels at the design's size: the most that three kanji side by side keep
// apart in a cell, and a kanji's strokes 12 pixels tall or more.
inline constexpr FontSpec kNoteFont{1050};

// How much of a label's width, from its left edge, no field or button covers at its right end.
// A caption kept on one line must end there to read whole.
int ReadableWidthTwips(const TextElement& label);

}  // namespace minaseria
