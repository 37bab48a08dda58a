// A picture box on its own, at the screen's device pixel ratio: the picture unscaled from the
// top-left and clipped, device pixel for device pixel, the colour around it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "picture_box.h"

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

TEST(PictureBoxTest, DrawsItsPictureUnscaledAndClipped) {
  const qreal ratio = qApp->devicePixelRatio();
  const QPixmap picture = CheckerPicture(ratio);
  QWidget host;
  host.resize(100, 100);
  PictureBoxWidget box(&host, QRect(0, 0, 41, 41));
  const QColor green(0, 255, 0);
  box.SetLook(ExplicitColour(0x0000FF00), &picture);
  const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
  PictureBoxWidget corner(&host, QRect(50, 50, 9, 9));
  corner.SetLook(ExplicitColour(0x0000FF00), &picture);
  const QImage small = corner.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(small.size(), QSize(9, 9) * ratio);
  EXPECT_EQ(small.pixelColor(0, 0), Checker(0, 0));
  EXPECT_EQ(small.pixelColor(small.width() - 1, 0), Checker(small.width() - 1, 0));
}

TEST(PictureBoxTest, WithoutAPictureOnlyTheColour) {
  QWidget host;
  PictureBoxWidget box(&host, QRect(0, 0, 41, 41));
  const QPixmap none;
  for (const QPixmap* picture : {static_cast<const QPixmap*>(nullptr), &none}) {
    box.SetLook(ExplicitColour(0x00C0C0C0), picture);
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(192, 192, 192));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(192, 192, 192));
  }
  box.SetLook(kSystemDefaultColour, nullptr);
  EXPECT_EQ(box.grab().toImage().pixelColor(5, 5), box.palette().color(QPalette::Button));
}

}  // namespace
}  // namespace minaseria
