#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <optional>

class QPainter;
class QTextLayout;

namespace minaseria {

// Qt's FreeType font engine makes the bold of a face that has none by widening every outline by
// 1/24 of the font's nominal size, its size in logical pixels. Drawn through a painter that
// scales, as every painter does at a device pixel ratio, the outline grows with the scale and the
// widening does not: at two device pixels to the pixel the bold is half as strong. And it widens
// no font of 64 pixels or more at all. Text drawn through here is drawn in device pixels, in the
// same face at the device's size, whose bold is widened by that size: the weight the bold has at
// one device pixel to the pixel, at every ratio and size (above 64 device pixels Qt draws the
// glyphs as outlines of the unscaled face, widened in proportion, from an engine that keeps the
// widening of the smaller font it was made from). The glyphs keep the places the layout gave
// them, so lines break and texts align as Qt lays them out.
//
// Each object keeps the face at the device's size that it drew last: an engine made at a new
// size is not shared as Qt shares the fonts it matches.
class SyntheticBold {
 public:
  // Whether text in `font` drawn by `painter` needs this to keep its weight: a bold that Qt
  // synthesises from a lighter face, drawn through a scale or at 64 pixels or more. Qt draws
  // every other text itself, as it always did.
  bool Needed(const QFont& font, const QPainter& painter);

  // Draws `layout`, laid out in `font`, at `origin` as QTextLayout::draw does, in the painter's
  // pen: every glyph of the font's own face in the bold of the device's size.
  void Draw(QPainter& painter, const QFont& font, const QTextLayout& layout, QPointF origin);

  // The colours of text, and of its selected part: from `selectionLeft` to `selectionRight`
  // (logical x, as the painter has it; empty where nothing is selected).
  struct Pens {
    QColor text;
    QColor selectedText;
    qreal selectionLeft = 0;
    qreal selectionRight = 0;
  };
  // For text that Qt draws itself, as a line edit does. Over text that Qt has drawn from
  // `layout` at `origin`, paints what the bold of the device's size adds to Qt's own glyphs, and
  // nothing where they are as strong: the pixels end as if drawn by Draw() alone on what lay
  // beneath the text, while Qt's own drawing (a caret, a selection) stays where the glyphs
  // leave it.
  void PaintOver(QPainter& painter, const QFont& font, const QTextLayout& layout, QPointF origin,
                 const Pens& pens);

 private:
  // Keeps what Needed() and the drawing ask of `font`.
  void LookAt(const QFont& font);
  // `font`'s face at `devicePixels`, with the bold Qt synthesises for it at that size.
  const QRawFont& DeviceFace(const QFont& font, qreal devicePixels);
  // Draws the glyphs of `layout` in `font`'s face in the device's pixels, each glyph where
  // `device` puts the place the layout gave it; other faces (of glyphs another font supplied)
  // are left out.
  void DrawInDevicePixels(QPainter& painter, const QFont& font, const QTextLayout& layout,
                          QPointF origin, const QTransform& device);

  std::optional<QFont> checkedFont_;  // the font looked at last
  bool synthetic_ = false;
  qreal pixelSize_ = 0;
  QFont deviceFont_;  // the font and size of `deviceFace_`
  qreal devicePixels_ = 0;
  QRawFont deviceFace_;
};

}  // namespace minaseria
