// A picture box on its own, at the screen's device pixel ratio: the picture unscaled from the
// top-left and clipped, device pixel for device pixel, the colour around it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "painted_boxes.h"

namespace minaseria {
namespace {

QColor Checker(int x, int y) {
  return (x + y) % 2 == 0 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

// A 40 x 40 picture at `ratio`, a checkerboard of single device pixels: any scaling or
// smoothing of it shows.
QPixmap CheckerPicture(qreal ratio) {
  const int side = static_cast<int>(40 * ratio);
  QImage image(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) image.setPixelColor(x, y, Checker(x, y));
  }
  QPixmap picture = QPixmap::fromImage(image);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

// A box of `size` logical pixels painted at the screen's device pixel ratio, read back in
// device pixels.
QImage PaintedBox(QSize size, const QColor& background, const QPixmap* picture) {
  const qreal ratio = qApp->devicePixelRatio();
  QPixmap canvas(size * ratio);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::magenta);
  QPainter painter(&canvas);
  PaintBox(painter, QRect(QPoint(0, 0), size), background, picture);
  painter.end();
  return canvas.toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(PaintBoxTest, DrawsItsPictureUnscaledAndClipped) {
  const qreal ratio = qApp->devicePixelRatio();
  const QPixmap picture = CheckerPicture(ratio);
  const QColor green(0, 255, 0);
  const QImage shot = PaintedBox(QSize(41, 41), green, &picture);
  const int inside = static_cast<int>(40 * ratio);
  ASSERT_EQ(shot.size(), QSize(41, 41) * ratio);
  int wrong = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor expected = x < inside && y < inside ? Checker(x, y) : green;
      wrong += shot.pixelColor(x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);

  // A smaller box shows the picture's top-left corner only.
  const QImage small = PaintedBox(QSize(9, 9), green, &picture);
  ASSERT_EQ(small.size(), QSize(9, 9) * ratio);
  EXPECT_EQ(small.pixelColor(0, 0), Checker(0, 0));
  EXPECT_EQ(small.pixelColor(small.width() - 1, 0), Checker(small.width() - 1, 0));
}

TEST(PaintBoxTest, WithoutAPictureOnlyTheColour) {
  const QPixmap none;
  for (const QPixmap* picture : {static_cast<const QPixmap*>(nullptr), &none}) {
    const QImage shot = PaintedBox(QSize(41, 41), QColor(192, 192, 192), picture);
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(192, 192, 192));
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(192, 192, 192));
  }
}

}  // namespace
}  // namespace minaseria
