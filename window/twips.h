#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

namespace minaseria {

// The layout is written in twips (1440 per inch); at 96 dots per inch 15 twips are one pixel.
inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The one place where twips become the window's logical pixels, at the window's `zoom` (1 is the
// design's own size). The device pixel ratio stays the desktop's: Qt maps these logical pixels to
// the screen as it maps every other program's.
inline int TwipsToPixels(int twips, qreal zoom = 1) {
  return qRound(twips * zoom / kTwipsPerPixel);
}

// Each edge is rounded on its own, so that boxes that meet or overlap in the design still meet
// or overlap by whole pixels at every zoom.
inline QRect ToPixels(TwipsRect r, qreal zoom = 1) {
  const int left = TwipsToPixels(r.x, zoom);
  const int top = TwipsToPixels(r.y, zoom);
  return QRect(left, top, TwipsToPixels(r.x + r.width, zoom) - left,
               TwipsToPixels(r.y + r.height, zoom) - top);
}

// Font sizes are given in points (here in hundredths); at 96 dots per inch a point is 4/3 pixel.
// Pixel sizes keep the layout independent of the screen's reported resolution.
inline int HundredthPointsToPixels(int hundredths, qreal zoom = 1) {
  return qRound(hundredths * 96 * zoom / 7200);
}

// Where the design lies in the window's client area: drawn at `zoom`, its top-left `offset`
// logical pixels from the client area's (the margins of a window larger than the design at that
// zoom). Every element's place, the hit tests and what assistive technology is told of places
// come from here.
struct DesignPlace {
  qreal zoom = 1;
  QPoint offset;

  // An element of the design, in the client area's logical pixels.
  QRect Rect(TwipsRect r) const { return ToPixels(r, zoom).translated(offset); }

  friend bool operator==(const DesignPlace&, const DesignPlace&) = default;
};

}  // namespace minaseria
