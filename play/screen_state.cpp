/*
 * Builds the window's starting state and turns a colour back into a tile number; the indicator is
 * told apart by its background colour alone, which is matched against the palette tiles.
 */
#include "screen_state.h"

namespace minaseria {

ScreenState InitialScreen() {
  ScreenState screen;
  const TileSet firstSet = TileSetFor(1);
  for (int i = 0; i < kPaletteTileCount; ++i) {
    screen.palette[i] = PictureBox{kPaletteColours[i], firstSet[i]};
  }
  screen.palette[kIndicatorIndex] = PictureBox{kIndicatorColour, BlankImage()};
  screen.verticalLines.fill(kSystemDefaultColour);
  screen.horizontalLines.fill(kSystemDefaultColour);
  screen.problemText = "1";
  screen.timerInterval = 100;
  screen.timerStarts = 1;
  screen.tileStore1 = firstSet;
  screen.tileStore2 = TileSetFor(2);
  screen.blankPicture = BlankImage();
  return screen;
}

// Only boxes 0-8 are scanned, so the indicator at 9 cannot match itself; a match at index 3 gives
// tile 4.
std::optional<TileNumber> TileOfColour(const ScreenState& screen, Colour colour) {
  for (int i = 0; i < kPaletteTileCount; ++i) {
    if (screen.palette[i].colour == colour) return static_cast<TileNumber>(i + 1);
  }
  return std::nullopt;
}

std::optional<TileNumber> IndicatorTile(const ScreenState& screen) {
  return TileOfColour(screen, screen.palette[kIndicatorIndex].colour);
}

}  // namespace minaseria
