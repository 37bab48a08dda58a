#pragma once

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

// The one place where twips become the window's logical pixels. `scale` is the share of the
// window's zoom that the layout draws itself: Qt carries every zoom that leaves at least one
// device pixel to the pixel in the screen's device pixel ratio, and paints no ratio below one,
// so a window smaller than the design on a screen of one device pixel to the pixel is laid out
// smaller instead. It is 1 everywhere else, where these are the design's own pixels.
inline int TwipsToPixels(int twips, qreal scale = 1) {
  return qRound(twips * scale / kTwipsPerPixel);
}

// Each edge is rounded on its own, so that boxes that meet or overlap in the design still meet
// or overlap by whole pixels at every scale.
inline QRect ToPixels(TwipsRect r, qreal scale = 1) {
  const int left = TwipsToPixels(r.x, scale);
  const int top = TwipsToPixels(r.y, scale);
  return QRect(left, top, TwipsToPixels(r.x + r.width, scale) - left,
               TwipsToPixels(r.y + r.height, scale) - top);
}

// Font sizes are given in points (here in hundredths); at 96 dots per inch a point is 4/3 pixel.
// Pixel sizes keep the layout independent of the screen's reported resolution.
inline int HundredthPointsToPixels(int hundredths, qreal scale = 1) {
  return qRound(hundredths * 96 * scale / 7200);
}

}  // namespace minaseria
