#pragma once

#include <QFont>

#include "layout.h"

namespace minaseria {

// What the window's fonts depend on besides the design: the window's zoom (twips.h), by which
// they grow and shrink with the layout, and the device pixel ratio they are drawn at, which
// decides how they are hinted.
struct FontScale {
  qreal zoom = 1;
  qreal devicePixelRatio = 1;

  friend bool operator==(const FontScale&, const FontScale&) = default;
};

// The window's default font: the desktop's default size in the Japanese family below, so the
// whole window draws from one font file (the arrow buttons' ▲▼ are in it too).
QFont WindowDefaultFont(FontScale scale = {});

// The font every text of the window uses: the Japanese proportional Gothic, or a substitute
// with the same metrics, or another Japanese Gothic. `spec` 0 points gives the window's default.
QFont WindowFont(const FontSpec& spec, FontScale scale = {});

}  // namespace minaseria
