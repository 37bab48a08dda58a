#include "look.h"

#include <QWidget>

#include "contrast_ratio.h"
#include "pictures.h"

namespace minaseria {
namespace {

QColor Explicit(Colour colour) {
  return QColor(colour.Red(), colour.Green(), colour.Blue());
}

// The symbolic system default is the platform's colour for `role`.
QColor DesignColour(Colour colour, const QPalette& palette, QPalette::ColorRole role) {
  return colour.IsSystemDefault() ? palette.color(role) : Explicit(colour);
}

// Every group alike: the window looks the same whether it is active or not.
void SetEverywhere(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  palette.setColor(QPalette::All, role, colour);
}

}  // namespace

void WindowLook::SetContrastTheme(const ContrastTheme& theme) {
  theme_ = theme;
  recoloured_.clear();
}

QColor WindowLook::BoxColour(BoxRole role, Colour design, const QPalette& palette) const {
  if (!theme_.on) return DesignColour(design, palette, QPalette::Button);
  switch (role) {
    case BoxRole::BlockLine:
      return theme_.colours.buttonText;
    case BoxRole::Answer:
      return theme_.colours.highlight;
    case BoxRole::Cell:
    case BoxRole::PaletteBox:
    case BoxRole::PictureStore:
      return theme_.colours.window;
  }
  return theme_.colours.window;
}

const QPixmap& WindowLook::Picture(TileImage image, qreal devicePixelRatio, BoxRole role) const {
  const QPixmap& picture = PictureFor(image, devicePixelRatio);
  if (!theme_.on || picture.isNull()) return picture;
  const ContrastColours& colours = theme_.colours;
  // A tile's black ink in the text colour on its background's.
  if (role == BoxRole::Answer) return Recoloured(picture, colours.highlightText, colours.highlight);
  return Recoloured(picture, colours.windowText, colours.window);
}

// A focus indicator stands out 3 : 1 from what it is drawn on (WCAG 2.2, 1.4.11): in a theme the
// selection colour where it does from the box's own, else the text colour drawn on the box, which
// a theme keeps far from it.
QColor WindowLook::CursorColour(bool overAnswer, const QPalette& palette) const {
  if (!theme_.on) return palette.color(QPalette::Highlight);
  const ContrastColours& c = theme_.colours;
  if (overAnswer) return c.highlightText;
  constexpr double kIndicatorContrast = 3;
  return ContrastRatio(c.highlight, c.window) >= kIndicatorContrast ? c.highlight : c.windowText;
}

// Black on the design's grey stands at 11.5 : 1; in a theme, the text colour on the window's.
QColor WindowLook::NoteInk() const {
  return theme_.on ? theme_.colours.windowText : QColor(Qt::black);
}

QColor WindowLook::LabelBackground(Colour design, const QPalette& palette) const {
  if (!theme_.on) return DesignColour(design, palette, QPalette::Button);
  return theme_.colours.buttonFace;
}

QColor WindowLook::LabelText(Colour design, const QPalette& palette) const {
  if (!theme_.on) return DesignColour(design, palette, QPalette::WindowText);
  return theme_.colours.buttonText;
}

const QPixmap& WindowLook::Cover(qreal devicePixelRatio) const {
  const QPixmap& cover = PictureFor(CoverImage(), devicePixelRatio);
  if (!theme_.on || cover.isNull()) return cover;
  const QColor& text = theme_.colours.buttonText;
  const QColor& face = theme_.colours.buttonFace;
  const bool textIsDarker = text.lightness() < face.lightness();
  return Recoloured(cover, textIsDarker ? text : face, textIsDarker ? face : text);
}

QPalette WindowLook::FormPalette() const {
  if (!theme_.on) return {};
  const ContrastColours& c = theme_.colours;
  QPalette palette;
  SetEverywhere(palette, QPalette::Window, c.buttonFace);
  SetEverywhere(palette, QPalette::WindowText, c.buttonText);
  SetEverywhere(palette, QPalette::Button, c.buttonFace);
  SetEverywhere(palette, QPalette::ButtonText, c.buttonText);
  SetEverywhere(palette, QPalette::Base, c.window);
  SetEverywhere(palette, QPalette::Text, c.windowText);
  SetEverywhere(palette, QPalette::Highlight, c.highlight);
  SetEverywhere(palette, QPalette::HighlightedText, c.highlightText);
  SetEverywhere(palette, QPalette::PlaceholderText, c.grayText);
  palette.setColor(QPalette::Disabled, QPalette::Text, c.grayText);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, c.grayText);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, c.grayText);
  return palette;
}

// Qt's style draws the outline of a field or a button a shade darker than the palette's window
// colour, which in a theme is the background the outline stands on: there it is drawn from the
// text colour instead, so that every field and button shows its edge.
QPalette WindowLook::FieldPalette() const {
  if (!theme_.on) return {};
  QPalette palette = FormPalette();
  SetEverywhere(palette, QPalette::Window, theme_.colours.windowText);
  return palette;
}

QPalette WindowLook::ButtonPalette(Colour face) const {
  if (!theme_.on) {
    QPalette palette;
    if (!face.IsSystemDefault()) palette.setColor(QPalette::Button, Explicit(face));
    return palette;
  }
  QPalette palette = FormPalette();
  SetEverywhere(palette, QPalette::Window, theme_.colours.buttonText);
  return palette;
}

const QPixmap& WindowLook::Recoloured(const QPixmap& picture, const QColor& dark,
                                      const QColor& light) const {
  const auto key = std::make_tuple(picture.cacheKey(), dark.rgb(), light.rgb());
  auto found = recoloured_.find(key);
  if (found == recoloured_.end()) {
    QPixmap recoloured = QPixmap::fromImage(InTwoColours(picture.toImage(), dark, light));
    recoloured.setDevicePixelRatio(picture.devicePixelRatio());
    found = recoloured_.emplace(key, recoloured).first;
  }
  return found->second;
}

QImage InTwoColours(const QImage& picture, const QColor& dark, const QColor& light) {
  QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const auto mix = [](int from, int to, int share) { return from + (to - from) * share / 255; };
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int lightness = qGray(line[x]);
      line[x] =
          qRgb(mix(dark.red(), light.red(), lightness), mix(dark.green(), light.green(), lightness),
               mix(dark.blue(), light.blue(), lightness));
    }
  }
  return image;
}

void RepaintWholeWindow(QWidget& window) {
  window.update();
  for (QWidget* child : window.findChildren<QWidget*>()) child->update();
}

}  // namespace minaseria
