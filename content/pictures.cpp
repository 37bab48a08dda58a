#include "pictures.h"

namespace minaseria {

// Placeholder until the artwork is embedded: every picture is blank.
const QPixmap& PictureFor(TileImage /*image*/) {
  static const QPixmap none;
  return none;
}

}  // namespace minaseria
