#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <map>
#include <tuple>

#include "colour.h"
#include "contrast_setting.h"
#include "tile_image.h"

class QWidget;

namespace minaseria {

// What a painted box is in the window, which decides its colours in a contrast theme.
enum class BoxRole {
  BlockLine,
  Cell,
  Answer,  // an answer overlay
  PaletteBox,
  PictureStore,
};

// Every colour and picture the window paints, from one place: the design's own colours and
// pictures, or, while the player's system has a contrast theme on, the theme's colours, in
// which every picture is drawn in its ink on its paper. Where the design gives an element no
// colour of its own, the platform's colour of `palette` stands in, looked up only when drawn.
//
// In a theme, the window follows Windows' guidance for contrast themes: the form, its labels and
// its buttons in the button colours, the board, the palette and the fields, which hold what is
// played, in the window colours; an answer laid over the board in the selection colours, so
// that it stands apart from the tiles the player placed; the cursor in the selection colour.
// The palette tiles lose the colour of their strip: each is told from the others by its kanji
// alone, which is what the player reads and what a screen reader says.
class WindowLook {
 public:
  void SetContrastTheme(const ContrastTheme& theme);

  QColor BoxColour(BoxRole role, Colour design, const QPalette& palette) const;
  // The box's picture for a screen of `devicePixelRatio` (pictures.h), in its ink on the box's
  // colour in a theme.
  const QPixmap& Picture(TileImage image, qreal devicePixelRatio, BoxRole role) const;
  QColor CursorColour(bool overAnswer, const QPalette& palette) const;
  // The ink of a cell's notes, on the cell's colour.
  QColor NoteInk() const;

  QColor LabelBackground(Colour design, const QPalette& palette) const;
  QColor LabelText(Colour design, const QPalette& palette) const;
  // The cover, a picture of many colours: as it is, or in a theme in the form's colours, its
  // light parts light and its dark parts dark, so that a dark theme shows a dark cover.
  const QPixmap& Cover(qreal devicePixelRatio) const;

  // What the window's widgets draw with: the form, and the fields and buttons that are Qt's. The
  // palettes set only what they change, and the widgets take the rest from the platform's:
  // outside a theme nothing, but for a button's face of the design's own colour.
  QPalette FormPalette() const;
  QPalette FieldPalette() const;
  QPalette ButtonPalette(Colour face) const;

 private:
  const QPixmap& Recoloured(const QPixmap& picture, const QColor& dark, const QColor& light) const;

  ContrastTheme theme_;
  // Pictures drawn in a theme's colours, by picture and colours; gone with the theme.
  mutable std::map<std::tuple<qint64, QRgb, QRgb>, QPixmap> recoloured_;
};

// `picture` in two colours: `dark` where it is black, `light` where it is white, and between them
// in proportion to its lightness. Black ink on white becomes `dark` on `light`, and a picture of
// many colours a picture of two.
QImage InTwoColours(const QImage& picture, const QColor& dark, const QColor& light);

// Every widget of `window` draws itself anew: an update of the window alone would leave out the
// children that paint all of their area, whose old pixels Qt takes as still valid.
void RepaintWholeWindow(QWidget& window);

}  // namespace minaseria
