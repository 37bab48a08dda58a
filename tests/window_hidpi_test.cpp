// The window on a screen with two device pixels to the pixel: everything doubles, and tiles and
// the cover are drawn from their double-density pictures, one picture pixel to a device pixel.
#include <QPushButton>

#include "pictures.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

using HighDensityTest = WindowTest;

QColor AtDevicePixel(const QImage& shot, QPoint logical, int dx = 0, int dy = 0) {
  return shot.pixelColor(logical.x() * 2 + dx, logical.y() * 2 + dy);
}

TEST_F(HighDensityTest, TheWindowDoublesInDevicePixels) {
  ASSERT_EQ(window.devicePixelRatio(), 2);
  Click(kSetProblemButton);
  const QImage shot = Grab();
  EXPECT_EQ(shot.size(), QSize(1362, 1338));
  // The block line shows between the cells that overlap its outer pixels: seven pixels, so
  // fourteen device pixels, all in the line colour, with the grey cells on either side.
  const QRect line = Px(2160, 240, 135, 5895);
  const int y = 400;
  for (int x = (line.left() + 1) * 2; x < line.right() * 2; ++x) {
    EXPECT_EQ(shot.pixelColor(x, y), FromBgr(0x00FFC0C0)) << x;
  }
  EXPECT_EQ(shot.pixelColor(line.left() * 2 + 1, y), FromBgr(0x00C0C0C0));
  EXPECT_EQ(shot.pixelColor(line.right() * 2, y), FromBgr(0x00C0C0C0));
  EXPECT_EQ(AtDevicePixel(shot, CellPx(0).topLeft(), 1, 1), FromBgr(0x00C0C0C0));
  EXPECT_EQ(AtDevicePixel(shot, PalettePx(3).bottomLeft(), 5, 1), FromBgr(0x00008000));
}

TEST_F(HighDensityTest, TilesAndCoverUseTheirDoubleDensityPictures) {
  const QPixmap& tile = PictureFor(TileImage::Tile(1, 3));
  ASSERT_FALSE(tile.isNull()) << "the tile picture did not load";
  EXPECT_EQ(tile.devicePixelRatio(), 2);
  EXPECT_EQ(tile.size(), QSize(80, 80));
  const QImage shot = Grab();
  const QImage picture = tile.toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = PalettePx(3).topLeft() * 2;
  int differing = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x)
      differing += shot.pixel(origin + QPoint(x, y)) != picture.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  const QPixmap& cover = PictureFor(CoverImage());
  EXPECT_EQ(cover.devicePixelRatio(), 2);
}

}  // namespace
}  // namespace minaseria::testing_window
