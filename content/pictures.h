#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "tile_image.h"

namespace minaseria {

// The picture behind a TileImage for a screen of `devicePixelRatio` device pixels to the pixel:
// from its file at PictureScale(devicePixelRatio), unpacked when first asked for, then shared by
// every box that shows it. It draws at its logical size whatever the scale: 40 × 40 for a tile,
// 144 × 198 for the cover. The blank (and any id outside the table) gives a null pixmap. Needs
// a QGuiApplication.
const QPixmap& PictureFor(TileImage image, qreal devicePixelRatio);

// The scale of assets/pictures.tsv whose files a screen of `devicePixelRatio` shows: the
// smallest at or above it, so that no picture is drawn larger than it was rendered; the largest
// where none is.
int PictureScale(qreal devicePixelRatio);

// The program's icon, as the desktop entry shows it; null if it is missing. Needs a
// QGuiApplication.
QPixmap ProgramIcon();

// The committed file under assets/ that a picture is built from, at one of the scales of
// assets/pictures.tsv (name.png at 1, name@Nx.png above); empty for the blank and any other
// scale.
QString PictureFile(TileImage image, int scale);

// The picture as the program holds it, from its embedded file at `scale`; null for the blank.
QImage EmbeddedPicture(TileImage image, int scale);

}  // namespace minaseria
