#include "synthetic_bold.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>

namespace minaseria {
namespace {

// Qt's FreeType engine synthesises no bold in a font of this many pixels or more.
constexpr qreal kUnwidenedPixels = 64;

// Whether Qt makes `face`'s bold itself, by its nominal size: asked for bold, the font matched a
// lighter face of its family.
bool SynthesisesBoldByNominalSize(const QRawFont& face) {
#ifdef Q_OS_WIN
  // Windows' own font engine (GDI) has the bold synthesised as it rasterises, in device pixels;
  // there only the tests' offscreen platform draws with FreeType.
  if (QGuiApplication::platformName() == QLatin1String("windows")) return false;
#endif
  return face.isValid() && face.weight() >= QFont::Bold &&
         QFontDatabase::weight(face.familyName(), face.styleName()) < QFont::Bold;
}

// The painter's scale from its logical coordinates to the device's pixels; 0 where it does more
// than scale and move.
qreal DeviceScale(const QTransform& device) {
  if (device.type() > QTransform::TxScale || device.m11() != device.m22() || device.m11() <= 0) {
    return 0;
  }
  return device.m11();
}

bool SameFace(const QRawFont& a, const QRawFont& b) {
  return a.familyName() == b.familyName() && a.styleName() == b.styleName();
}

// `run` in `face`, its glyphs at the device pixels where `device` puts their places.
QGlyphRun InDevicePixels(const QGlyphRun& run, const QRawFont& face, const QTransform& device,
                         QPointF origin) {
  QGlyphRun mapped = run;
  mapped.setRawFont(face);
  QList<QPointF> positions = run.positions();
  for (QPointF& position : positions) position = device.map(position + origin);
  mapped.setPositions(positions);
  return mapped;
}

// What `draw` inks in a picture of `size`: each pixel's coverage, 0 to 255.
template <typename Draw>
QImage Coverage(QSize size, Draw draw) {
  QImage coverage(size, QImage::Format_Alpha8);
  coverage.fill(0);
  QPainter painter(&coverage);
  painter.setPen(Qt::black);
  draw(painter);
  return coverage;
}

// The colour `pen` at `coverage` (0 to 255), premultiplied.
QRgb PremultipliedAt(QColor pen, int coverage) {
  return qPremultiply(qRgba(pen.red(), pen.green(), pen.blue(), pen.alpha() * coverage / 255));
}

}  // namespace

void SyntheticBold::LookAt(const QFont& font) {
  if (checkedFont_ && *checkedFont_ == font) return;
  checkedFont_ = font;
  synthetic_ = false;
  pixelSize_ = 0;
  if (font.weight() < QFont::Bold) return;
  const QRawFont face = QRawFont::fromFont(font);
  synthetic_ = SynthesisesBoldByNominalSize(face);
  pixelSize_ = face.pixelSize();
}

bool SyntheticBold::Needed(const QFont& font, const QPainter& painter) {
  const qreal scale = DeviceScale(painter.deviceTransform());
  if (scale == 0) return false;
  // Text of the design's sizes at one device pixel to the pixel asks nothing of its face.
  if (scale == 1 && font.pixelSize() > 0 && font.pixelSize() < kUnwidenedPixels) return false;
  LookAt(font);
  return synthetic_ && (scale != 1 || pixelSize_ >= kUnwidenedPixels);
}

// An engine that Qt makes at another size keeps the bold synthesis of the one it is made from,
// so the face is taken from a font small enough to have it.
const QRawFont& SyntheticBold::DeviceFace(const QFont& font, qreal devicePixels) {
  if (font == deviceFont_ && devicePixels == devicePixels_) return deviceFace_;
  QRawFont face = QRawFont::fromFont(font);
  if (face.pixelSize() >= kUnwidenedPixels) {
    QFont smaller = font;
    smaller.setPixelSize(static_cast<int>(kUnwidenedPixels / 2));
    face = QRawFont::fromFont(smaller);
  }
  face.setPixelSize(devicePixels);
  deviceFont_ = font;
  devicePixels_ = devicePixels;
  deviceFace_ = face;
  return deviceFace_;
}

void SyntheticBold::DrawInDevicePixels(QPainter& painter, const QFont& font,
                                       const QTextLayout& layout, QPointF origin,
                                       const QTransform& device) {
  LookAt(font);
  const QRawFont& face = DeviceFace(font, pixelSize_ * DeviceScale(device));
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (SameFace(run.rawFont(), face)) {
      painter.drawGlyphRun(QPointF(), InDevicePixels(run, face, device, origin));
    }
  }
}

void SyntheticBold::Draw(QPainter& painter, const QFont& font, const QTextLayout& layout,
                         QPointF origin) {
  LookAt(font);
  const QTransform device = painter.deviceTransform();
  const QRawFont& face = DeviceFace(font, pixelSize_ * DeviceScale(device));
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (!SameFace(run.rawFont(), face)) painter.drawGlyphRun(origin, run);
  }
  painter.save();
  painter.setWorldTransform(device.inverted(), true);  // the device's pixels
  DrawInDevicePixels(painter, font, layout, origin, device);
  painter.restore();
}

// Where Qt's glyph covers a pixel by a1 and the device's bold by a2, Qt's pen over what lay
// beneath is a1 of the way to the pen; the pen painted over that by (a2 - a1) / (1 - a1) brings
// it a2 of the way, as the device's bold alone would have.
void SyntheticBold::PaintOver(QPainter& painter, const QFont& font, const QTextLayout& layout,
                              QPointF origin, const Pens& pens) {
  LookAt(font);
  const QTransform device = painter.deviceTransform();
  // Where either may ink: the layout's box and what the widening and the smoothing of its
  // edges add around it, in the device's pixels, as far as the painter may paint.
  const qreal around = pixelSize_ / 8;
  QRectF logical =
      layout.boundingRect().translated(origin).adjusted(-around, -around, around, around);
  if (painter.hasClipping()) logical &= painter.clipBoundingRect();
  const QRect area = device.mapRect(logical).toAlignedRect();
  if (area.isEmpty()) return;
  const QTransform toArea = device * QTransform::fromTranslate(-area.x(), -area.y());
  const QImage qtGlyphs = Coverage(area.size(), [&](QPainter& glyphs) {
    glyphs.setTransform(toArea);
    layout.draw(&glyphs, origin);
  });
  const QImage deviceGlyphs = Coverage(area.size(), [&](QPainter& glyphs) {
    glyphs.translate(-area.topLeft());
    DrawInDevicePixels(glyphs, font, layout, origin, device);
  });

  const qreal selectedFrom = toArea.map(QPointF(pens.selectionLeft, 0)).x();
  const qreal selectedTo = toArea.map(QPointF(pens.selectionRight, 0)).x();
  QImage missing(area.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < area.height(); ++y) {
    const uchar* qt = qtGlyphs.constScanLine(y);
    const uchar* strong = deviceGlyphs.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(missing.scanLine(y));
    for (int x = 0; x < area.width(); ++x) {
      out[x] = 0;
      if (strong[x] <= qt[x]) continue;
      const int added = (strong[x] - qt[x]) * 255 / (255 - qt[x]);
      const qreal centre = x + 0.5;
      const bool selected = centre >= selectedFrom && centre < selectedTo;
      out[x] = PremultipliedAt(selected ? pens.selectedText : pens.text, added);
    }
  }
  painter.save();
  painter.setWorldTransform(device.inverted(), true);  // the device's pixels
  painter.drawImage(area.topLeft(), missing);
  painter.restore();
}

}  // namespace minaseria
