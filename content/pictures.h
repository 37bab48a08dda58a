#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "tile_image.h"

namespace minaseria {

// The picture behind a TileImage: unpacked once, then shared by every box that shows it. The
// blank (and any id outside the table) gives a null pixmap. The picture comes from its file at
// the smallest scale at or above the screen's device pixel ratio (the largest where none is;
// assets/pictures.tsv lists the scales) and still draws at its logical size: 40 × 40 for a
// tile, 144 × 198 for the cover. Needs a QGuiApplication.
const QPixmap& PictureFor(TileImage image);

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
