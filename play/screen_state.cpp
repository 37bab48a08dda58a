/*
 * Fills a fresh ScreenState field by field; whatever is not assigned here, such as the cells and
 * overlays, keeps the default its struct gives it.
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
  // The interval set just above counts as the timer's first start.
  screen.timerStarts = 1;
  screen.tileStore1 = firstSet;
  screen.tileStore2 = TileSetFor(2);
  screen.blankPicture = BlankImage();
  return screen;
}

}  // namespace minaseria
