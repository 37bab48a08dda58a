/*
 * Holds the window's design as constant tables in twips and turns indices of cells, notes, palette
 * boxes, lines and stored tiles into rectangles. The rectangle functions are plain arithmetic on
 * the constants above them; notes are placed inside the rectangle their cell gets. They keep no
 * state, so the order of calls is free, but they check no index, and the caller must stay in
 * range. The readable width of a label is instead found by searching the element table for boxes
 * lying over it.
 */
#include "layout.h"

#include <algorithm>

namespace minaseria {
namespace {

// Left and top edges of the board's columns and rows: 600 apart inside a 3 x 3 block, so that
// neighbouring cells overlap by one pixel, and 720 apart across a block line.
constexpr std::array<int, 9> kCellEdges{360, 960, 1560, 2280, 2880, 3480, 4200, 4800, 5400};

constexpr int kPaletteLeft = 360;
constexpr int kPaletteStep = 600;
constexpr int kPaletteTop = 6600;
constexpr int kIndicatorLeft = 6240;

// Not from left to right, unlike the tops below: index 0 is the line after the first block, index
// 1 the board's left edge. Each line fills the 120 twips between blocks and reaches 15 further,
// over the next cell's edge: 2160 + 135 = 2295, where the fourth column starts at 2280.
constexpr std::array<int, 4> kVerticalLineLefts{2160, 240, 4080, 6000};
constexpr std::array<int, 4> kHorizontalLineTops{240, 2160, 4080, 6000};
constexpr int kLineThickness = 135;
// From 240 down to 6135, the lower edge of the last horizontal line (6000 + 135), so the corners
// are closed.
constexpr int kLineLength = 5895;
constexpr int kHorizontalLineLength = 5655;
constexpr int kLinesStart = 240;
constexpr int kHorizontalLinesLeft = 360;

constexpr int kStoreTop = 6840;
constexpr int kStoreSide = 135;
constexpr int kStoreStep = 120;
// Nine steps of 120 make 1080, so set 2 starts where a tenth tile of set 1 would lie. The blank's
// place is one step before set 1.
constexpr std::array<int, 2> kStoreLefts{7320, 8400};  // tile set 1, tile set 2
constexpr int kBlankStoreLeft = 7200;

constexpr TwipsRect kCover{7320, 3840, 2055, 2895};

// Hundredths of a point: 1125 is 11.25 points, 15 whole pixels at 96 dots per inch.
constexpr FontSpec kSmall{1125};
constexpr FontSpec kSmallBold{1125, true};
constexpr FontSpec kMedium{1425};
constexpr FontSpec kMediumBold{1425, true};
constexpr FontSpec kMediumItalic{1425, false, true};
constexpr FontSpec kLarge{1575};
constexpr FontSpec kHuge{1800};
constexpr FontSpec kHugeBold{1800, true};
constexpr FontSpec kWindowDefault{};

constexpr Colour kBannerYellow = ExplicitColour(0x0000C0C0);
constexpr Colour kBrightGreen = ExplicitColour(0x0000C000);

constexpr ElementKind kLabel = ElementKind::Label;
constexpr ElementKind kField = ElementKind::TextField;
constexpr ElementKind kButton = ElementKind::Button;
constexpr Colour kDefault = kSystemDefaultColour;
constexpr TextAlign kLeft = TextAlign::Left;
constexpr TextAlign kCentre = TextAlign::Centre;
constexpr TextFlow kWrap = TextFlow::Wrap;
constexpr TextFlow kOneLine = TextFlow::SingleLine;

}  // namespace

// clang-format off
const std::array<TextElement, kTextElementCount> kTextElements{{
    // Labels, bottom first: every boxed element is created after them and lies on top.
    {"Label9", kLabel, {6240, 120, 3495, 375}, "ミナセリア",
     kBannerYellow, ExplicitColour(0x000000FF), kCentre, kMediumItalic, kOneLine},
    {"Label1", kLabel, {6240, 750, 1695, 495}, "第\u3000\u3000\u3000\u3000問",
     kDefault, kDefault, kLeft, kLarge, kOneLine},
    {"Label4", kLabel, {6240, 1680, 2295, 495}, "お手つき回数\u3000\u3000\u3000\u3000回",
     kDefault, kDefault, kLeft, kSmall, kOneLine},
    {"Label3", kLabel, {6240, 2160, 3495, 735}, "",
     ExplicitColour(0x00FFC0C0), ExplicitColour(0x000000C0), kCentre, kSmallBold, kWrap},
    {"Label7", kLabel, {6240, 3240, 855, 495}, "時間",
     kDefault, kDefault, kCentre, kLarge, kOneLine},
    {"Label2", kLabel, {1800, 6240, 2295, 255}, "使用する漢字",
     kDefault, kDefault, kCentre, kSmall, kOneLine},
    {"Label5", kLabel, {5640, 6240, 1455, 375}, "\u3000選択した漢字",
     kDefault, kDefault, kLeft, kSmall, kOneLine},
    {"Label10", kLabel, {360, 7320, 9615, 375},
     "９つの漢字を縦・横・ブロックにそろえる頭の体操です。全２問に挑戦してみてください！",
     kDefault, kBrightGreen, kLeft, kSmall, kWrap},
    {"Label8", kLabel, {1200, 7680, 6855, 375}, "quvel-58ギャラリー\u3000パズルコーナー",
     kBannerYellow, kBrightGreen, kCentre, kHuge, kOneLine},
    {"Label6", kLabel, {120, 8160, 9735, 975},
     "\u3000ミナセリア\u3000（ＨＰ公開版\u3000全２問）              "
     "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
     "ルール\u3000\u3000９Ｘ９のワクに９個の漢字が縦９列・横９列のおよび太線で囲まれた"
     "３Ｘ３の各ブロックに重複しないように１文字ずつ入ります。",
     ExplicitColour(0x00C0FFC0), ExplicitColour(0x00FF8080), kLeft, kMediumBold, kWrap,
     "ルール"},
    {"Label12", kLabel, {120, 9120, 2655, 375}, "ご意見ご感想はこちらまで",
     kDefault, ExplicitColour(0x000080FF), kCentre, kSmall, kOneLine},
    {"Label11", kLabel, {2880, 9120, 7095, 375},
     "ホームページ\u3000https://www.example.jp/\u3000メール\u3000mail@example.jp",
     kDefault, ExplicitColour(0x00008000), kLeft, kSmall, kOneLine},
    {"Label13", kLabel, {0, 9480, 9855, 495},
     "このゲームは無料で遊べます。無断での転載・再配布はご遠慮ください。\u3000２０２６年１２月作成",
     kDefault, ExplicitColour(0x00008080), kLeft, kSmall, kWrap},
    // Fields and buttons in focus order, down the window's right-hand column.
    {"Text1", kField, {6600, 720, 735, 420}, "1", kDefault, kDefault, kCentre, kMedium},
    {"Command3", kButton, {7800, 600, 375, 375}, "▲", kDefault, kDefault, kCentre, kWindowDefault},
    {"Command4", kButton, {7800, 960, 375, 375}, "▼", kDefault, kDefault, kCentre, kWindowDefault},
    {"Command1", kButton, {8400, 600, 1335, 735}, "問題セット",
     ExplicitColour(0x00008080), kDefault, kCentre, kSmall},
    {"Text2", kField, {7560, 1560, 375, 375}, "", kDefault, kDefault, kCentre, kSmall},
    {"Command2", kButton, {8400, 1440, 1335, 615}, "解答を見る", kDefault, kDefault, kCentre, kSmall},
    {"Text3", kField, {7080, 3120, 2295, 495}, "", kDefault, kDefault, kCentre, kHugeBold},
}};
// clang-format on

int ReadableWidthTwips(const TextElement& label) {
  const TwipsRect& own = label.rect;
  int readable = own.width;
  for (const TextElement& other : kTextElements) {
    if (other.kind == ElementKind::Label) continue;
    const TwipsRect& r = other.rect;
    // Strict comparisons: a box that only touches the label's top or bottom edge hides nothing.
    const bool overlapsRows = r.y < own.y + own.height && own.y < r.y + r.height;
    // Only a box reaching the label's right end shortens it. Over Label4 (6240 to 8535), Text2
    // ends at 7935 and leaves text readable beyond it, so it does not count; Command2 starts at
    // 8400 and runs past the end, which leaves 8400 - 6240 = 2160.
    const bool coversRightEnd =
        r.x > own.x && r.x < own.x + own.width && r.x + r.width >= own.x + own.width;
    if (overlapsRows && coversRightEnd) readable = std::min(readable, r.x - own.x);
  }
  return readable;
}

// Cells count from 0 along the rows; one table of edges serves both axes. Cell 30 is column 3, row
// 3, at 2280, 2280.
TwipsRect CellRect(int cell) {
  return {kCellEdges[cell % 9], kCellEdges[cell / 9], kTileBoxTwips, kTileBoxTwips};
}

// Tiles count from 1, three to a row. A place is 200 twips, so tile 6 in cell 40 (at 2880, 2880)
// is place 5, third column and second row: 3280, 3080.
TwipsRect NoteRect(int cell, int tile) {
  // The picture area, a box less the one pixel a neighbour may cover, in thirds.
  constexpr int kPlace = (kTileBoxTwips - kTwipsPerPixel) / 3;
  const TwipsRect box = CellRect(cell);
  const int place = tile - 1;
  return {box.x + kPlace * (place % 3), box.y + kPlace * (place / 3), kPlace, kPlace};
}

// Indices 0 to 8 are evenly spaced, without the board's block gaps, so index 3 is at 2160 while
// the board's column 3 is at 2280. Any index from 9 up gives the one separate box on the right.
TwipsRect PaletteRect(int index) {
  const int left = index < 9 ? kPaletteLeft + kPaletteStep * index : kIndicatorLeft;
  return {left, kPaletteTop, kTileBoxTwips, kTileBoxTwips};
}

TwipsRect VerticalLineRect(int index) {
  return {kVerticalLineLefts[index], kLinesStart, kLineThickness, kLineLength};
}

TwipsRect HorizontalLineRect(int index) {
  return {kHorizontalLinesLeft, kHorizontalLineTops[index], kHorizontalLineLength, kLineThickness};
}

// `setNumber` counts from 1 but `index` from 0: set 2, index 3 is at 8400 + 360 = 8760. Neighbours
// overlap by 15 twips, the side being longer than the step.
TwipsRect TileStoreRect(int setNumber, int index) {
  return {kStoreLefts[setNumber - 1] + kStoreStep * index, kStoreTop, kStoreSide, kStoreSide};
}

TwipsRect BlankStoreRect() {
  return {kBlankStoreLeft, kStoreTop, kStoreSide, kStoreSide};
}

TwipsRect CoverRect() {
  return kCover;
}

}  // namespace minaseria
