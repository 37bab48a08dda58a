#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "tile_image.h"

namespace minaseria {

// The picture behind a TileImage: unpacked once, then shared by every box that shows it. The
// blank (and any id outside the table) gives a null pixmap. On a high-density screen
// (device pixel ratio above 1) the picture comes from its @2x file and still draws at its
// logical size: 40 × 40 for a tile, 144 × 198 for the cover. Needs a QGuiApplication.
const QPixmap& PictureFor(TileImage image);

// The program's icon, as the desktop entry shows it; null if it is missing. Needs a
// QGuiApplication.
QPixmap ProgramIcon();

// The committed file under assets/ that a picture is built from, at scale 1 (name.png) or 2
// (name@2x.png); empty for the blank.
QString PictureFile(TileImage image, int scale);

// The picture as the program holds it, from its embedded file at `scale`; null for the blank.
QImage EmbeddedPicture(TileImage image, int scale);

}  // namespace minaseria
