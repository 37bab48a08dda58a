#pragma once

#include <array>
#include <string>

#include "colour.h"
#include "puzzle_book.h"
#include "tile_image.h"

namespace minaseria {

inline constexpr int kPaletteTileCount = 9;
inline constexpr int kIndicatorIndex = 9;
inline constexpr int kPaletteBoxCount = 10;
inline constexpr int kBlockLineCount = 4;

// What a picture box shows: its background colour with a shared picture drawn over it, or
// nothing while it is hidden (only the answer overlays ever are).
struct PictureBox {
  Colour colour = kSystemDefaultColour;
  TileImage picture;
  bool visible = true;

  friend bool operator==(const PictureBox&, const PictureBox&) = default;
};

// Every property of the window that the game reads or writes. Texts are UTF-8.
struct ScreenState {
  std::array<PictureBox, kCellCount> cells;
  std::array<PictureBox, kCellCount> overlays;
  std::array<PictureBox, kPaletteBoxCount> palette;  // 0-8 tiles, 9 the indicator
  std::array<Colour, kBlockLineCount> verticalLines;
  std::array<Colour, kBlockLineCount> horizontalLines;
  std::string problemText;
  std::string missText;
  std::string timeText;
  std::string message;
  int timerInterval = 0;  // milliseconds, 0 = stopped
  // Grows each time the timer is given a nonzero interval: setting the interval starts the
  // period afresh even when the value stays the same.
  unsigned timerStarts = 0;
  TileSet tileStore1;
  TileSet tileStore2;
  TileImage blankPicture;

  friend bool operator==(const ScreenState&, const ScreenState&) = default;
};

inline constexpr std::array<Colour, kPaletteTileCount> kPaletteColours{
    ExplicitColour(0x000000FF), ExplicitColour(0x00FF0000), ExplicitColour(0x0000FFFF),
    ExplicitColour(0x00008000), ExplicitColour(0x00FFFF00), ExplicitColour(0x00000080),
    ExplicitColour(0x0000FF00), ExplicitColour(0x00FF80FF), ExplicitColour(0x000080FF)};

// The window's properties as it is created, before start-up runs.
ScreenState InitialScreen();

}  // namespace minaseria
