#pragma once

#include <QPixmap>
#include <QString>

#include "tile_image.h"

namespace minaseria {

// The picture behind a TileImage: decoded once, then shared by every box that shows it. The
// blank (and any id outside the table) gives a null pixmap. On a high-density screen
// (device pixel ratio above 1) the picture comes from its @2x file and still draws at its
// logical size: 40 × 40 for a tile, 144 × 198 for the cover. Needs a QGuiApplication.
const QPixmap& PictureFor(TileImage image);

// The program's icon, as the desktop entry shows it; null if it failed to decode. Needs a
// QGuiApplication.
QPixmap ProgramIcon();

// The embedded file of a picture at scale 1 (name.png) or 2 (name@2x.png); empty for the
// blank.
QString PicturePath(TileImage image, int scale);

}  // namespace minaseria
