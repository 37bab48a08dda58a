#pragma once

#include <QRect>

namespace minaseria {

// The layout is written in twips (1440 per inch); at 96 dots per inch 15 twips are one pixel.
inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The one place where twips become pixels.
constexpr int TwipsToPixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr QRect ToPixels(TwipsRect r) {
  return QRect(TwipsToPixels(r.x), TwipsToPixels(r.y), TwipsToPixels(r.width),
               TwipsToPixels(r.height));
}

// Font sizes are given in points (here in hundredths); at 96 dots per inch a point is 4/3 pixel.
// Pixel sizes keep the layout independent of the screen's reported resolution.
constexpr int HundredthPointsToPixels(int hundredths) {
  return (hundredths * 96 + 3600) / 7200;
}

}  // namespace minaseria
