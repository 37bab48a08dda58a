#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

// The tile numbers 1-9 pencilled into one cell as notes, a bit each. A number outside 1-9 is
// never in the set, and adding or removing one changes nothing.
class NoteSet {
 public:
  constexpr bool Has(int tile) const { return (bits_ & Bit(tile)) != 0; }
  constexpr bool IsEmpty() const { return bits_ == 0; }
  constexpr void Add(int tile) { bits_ |= Bit(tile); }
  constexpr void Remove(int tile) { bits_ &= static_cast<std::uint16_t>(~Bit(tile)); }

  friend constexpr bool operator==(NoteSet, NoteSet) = default;

 private:
  static constexpr std::uint16_t Bit(int tile) {
    return tile >= 1 && tile <= kPaletteTileCount ? static_cast<std::uint16_t>(1u << (tile - 1))
                                                  : 0;
  }

  std::uint16_t bits_ = 0;
};

// Every property of the window that the game reads or writes. Texts are UTF-8.
struct ScreenState {
  std::array<PictureBox, kCellCount> cells;
  std::array<PictureBox, kCellCount> overlays;
  // The player's notes; only an empty cell ever holds any.
  std::array<NoteSet, kCellCount> notes;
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

// The tile number of the palette tile (0-8) whose colour `colour` is, or nullopt.
std::optional<TileNumber> TileOfColour(const ScreenState& screen, Colour colour);
// The tile the indicator stands for, the one a cell click would place: nullopt while it shows
// its own colour, before any tile has been chosen.
std::optional<TileNumber> IndicatorTile(const ScreenState& screen);

}  // namespace minaseria
