#pragma once

#include <QPixmap>

#include "tile_image.h"

namespace minaseria {

// The picture behind a TileImage: decoded once, then shared by every box that shows it. The
// blank gives a null pixmap.
const QPixmap& PictureFor(TileImage image);

}  // namespace minaseria
