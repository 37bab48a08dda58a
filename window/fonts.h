#pragma once

#include <QFont>

#include "layout.h"

namespace minaseria {

// The window's default font: the desktop's default size in the Japanese family below, so the
// whole window draws from one font file (the arrow buttons' ▲▼ are in it too).
QFont WindowDefaultFont();

// The font every text of the window uses: the Japanese proportional Gothic, or a substitute
// with the same metrics, or another Japanese Gothic. `spec` 0 points gives the window's default.
QFont WindowFont(const FontSpec& spec);

}  // namespace minaseria
