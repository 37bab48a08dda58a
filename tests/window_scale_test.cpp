// The window on a screen with a whole number of device pixels to the pixel (the run's --scale):
// everything grows by the scale, and tiles and the cover are drawn from the pictures made for
// that density, one picture pixel to a device pixel. At 125, 150 and 175 % these do not hold as
// written; there the golden pictures of the board and the palette check the device pixels.
#include <QPushButton>

#include "pictures.h"
#include "qt_test_main.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

class WindowScaleTest : public WindowTest {
 protected:
  void SetUp() override {
    if (scale != TestScale()) GTEST_SKIP() << "a whole number of device pixels to the pixel only";
  }

  // The device pixel `across` and `down` from the first device pixel of logical pixel `logical`.
  QColor AtDevicePixel(const QImage& shot, QPoint logical, int across, int down) const {
    return shot.pixelColor(logical.x() * scale + across, logical.y() * scale + down);
  }

  const int scale = static_cast<int>(TestScale());
};

TEST_F(WindowScaleTest, TheWindowGrowsByTheScaleInDevicePixels) {
  ASSERT_EQ(window.devicePixelRatio(), scale);
  Click(kSetProblemButton);
  const QImage shot = Grab();
  EXPECT_EQ(shot.size(), kWindowSize * scale);
  // The block line shows between the cells that overlap its outer pixels: seven pixels, so
  // seven times the scale in device pixels, all in the line colour, with the grey cells on
  // either side.
  const QRect line = BlockLinePx(0);
  const int y = 200 * scale;
  for (int x = (line.left() + 1) * scale; x < line.right() * scale; ++x) {
    EXPECT_EQ(shot.pixelColor(x, y), FromColour(kLineColour)) << x;
  }
  EXPECT_EQ(shot.pixelColor(line.left() * scale + scale - 1, y), FromColour(kEmptyColour));
  EXPECT_EQ(shot.pixelColor(line.right() * scale, y), FromColour(kEmptyColour));
  EXPECT_EQ(AtDevicePixel(shot, CellPx(0).topLeft(), 1, 1), FromColour(kEmptyColour));
  EXPECT_EQ(AtDevicePixel(shot, PalettePx(3).bottomLeft(), 5, scale - 1),
            FromColour(kPaletteColours[3]));
}

TEST_F(WindowScaleTest, TilesAndCoverUseThePicturesForTheScreen) {
  const QPixmap& tile = PictureFor(TileImage::Tile(1, 3), scale);
  ASSERT_FALSE(tile.isNull()) << "the tile picture did not load";
  EXPECT_EQ(tile.devicePixelRatio(), scale);
  EXPECT_EQ(tile.size(), QSize(40, 40) * scale);
  const QImage shot = Grab();
  const QImage picture = tile.toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = PalettePx(3).topLeft() * scale;
  int differing = 0;
  for (int y = 0; y < 40 * scale; ++y) {
    for (int x = 0; x < 40 * scale; ++x)
      differing += shot.pixel(origin + QPoint(x, y)) != picture.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  const QPixmap& cover = PictureFor(CoverImage(), scale);
  EXPECT_EQ(cover.devicePixelRatio(), scale);
}

}  // namespace
}  // namespace minaseria::testing_window
