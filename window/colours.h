#pragma once

#include <QColor>
#include <QPalette>

#include "colour.h"

namespace minaseria {

// An explicit colour as it is; the symbolic system default as the platform's colour for `role`
// (button face for boxes and labels, window text for label text), looked up only when drawn.
QColor ToQColor(Colour colour, const QPalette& palette, QPalette::ColorRole role);

}  // namespace minaseria
