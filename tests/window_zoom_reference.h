#pragma once

// The window random play's reference of the player's zoom: how large the window's client area is
// after each zoom key, turn of the wheel and resize, and where the design lies in it, written
// from the design: the keys step through the zooms (Ctrl and plus, minus or 0; a notch of the
// wheel with Ctrl is a step, smaller turns add up to notches) and make the client area the
// design's size at the new zoom; a client area of any other size shows the design at the largest
// zoom at which it fits inside, in its proportions, never below the smallest step, the rest split
// evenly on both sides; a resize never makes it smaller than the design at the smallest step.

#include <QPoint>
#include <QSize>
#include <Qt>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "window_design.h"
#include "work_area_fit.h"

namespace minaseria::testing_window {

enum class ZoomStep { In, Out, Reset };

// A zoom key as the player presses it, and the step it must take.
struct ZoomKeyPress {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  ZoomStep step;
};
inline const ZoomKeyPress kZoomKeyPresses[] = {
    {"Ctrl+plus", Qt::Key_Plus, Qt::ControlModifier, ZoomStep::In},
    {"Ctrl+; (plus on a JIS keyboard)", Qt::Key_Semicolon, Qt::ControlModifier, ZoomStep::In},
    {"Ctrl+= (plus on a US keyboard)", Qt::Key_Equal, Qt::ControlModifier, ZoomStep::In},
    {"the keypad's Ctrl+plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier,
     ZoomStep::In},
    {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, ZoomStep::Out},
    {"the keypad's Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier,
     ZoomStep::Out},
    {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, ZoomStep::Reset},
    {"the keypad's Ctrl+0", Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, ZoomStep::Reset},
};
inline constexpr int kZoomKeyPressCount = static_cast<int>(std::size(kZoomKeyPresses));

// The wheel's turn for one notch, in eighths of a degree.
inline constexpr int kWheelNotch = 120;

// The design's size at `zoom`, each side rounded as every edge is (PxAt).
inline QSize DrawnSize(double zoom) {
  return PxAt(QRect(QPoint(), kWindowSize), zoom).size();
}

// The zooms the keys step through are the program's own table (window/work_area_fit.h); the rules
// that pick among them are written here.
inline constexpr double kFirstStep = kZoomSteps.front();
inline constexpr double kLastStep = kZoomSteps.back();
inline const QSize kSmallestClient = DrawnSize(kFirstStep);

// Where the design lies in a client area of `client` pixels, the last zoom asked for being
// `asked`: exactly that zoom while the client area has the design's size at it; otherwise the
// smaller of the two ratios of the client area's sides to the design's, but no less than the
// smallest zoom, the design in the middle (the odd pixel to the right or below).
inline DesignAt FitInto(QSize client, double asked) {
  double zoom = asked;
  if (client != DrawnSize(asked)) {
    zoom = std::max(kFirstStep, std::min(double(client.width()) / kWindowSize.width(),
                                         double(client.height()) / kWindowSize.height()));
  }
  const QSize drawn = DrawnSize(zoom);
  return {zoom, QPoint(std::max(0, (client.width() - drawn.width()) / 2),
                       std::max(0, (client.height() - drawn.height()) / 2))};
}

// "150 %", "87.5 %", "124.963 %".
inline std::string ZoomText(double zoom) {
  char text[32];
  std::snprintf(text, sizeof text, "%g %%", zoom * 100);
  return text;
}

// The window's size and zoom as the player's keys, wheel and resizes leave them, on a screen that
// holds the whole window at the largest zoom, where it opens at the design's own size.
class ZoomReference {
 public:
  QSize Client() const { return client_; }
  DesignAt Place() const { return FitInto(client_, asked_); }

  void Press(ZoomStep step) {
    const double zoom = Place().zoom;
    const double next = std::min(StepAfter(step, zoom), kLastStep);
    // At a limit the key still brings a window resized by its edges back to the design's size.
    if (next == zoom && client_ == DrawnSize(next)) return;
    asked_ = next;
    client_ = DrawnSize(next);
  }

  // A turn of the wheel by `angle` (kWheelNotch a notch, positive away from the player); only
  // with Ctrl held does it zoom, a step for every whole notch that the turns with Ctrl add up to.
  // Returns the steps it took.
  int Turn(int angle, bool ctrl) {
    if (!ctrl) return 0;
    turned_ += angle;
    int steps = 0;
    while (std::abs(turned_) >= kWheelNotch) {
      const bool in = turned_ > 0;
      turned_ -= in ? kWheelNotch : -kWheelNotch;
      Press(in ? ZoomStep::In : ZoomStep::Out);
      ++steps;
    }
    return steps;
  }

  // The player drags the window's edges to `size`: the window stops at its smallest size.
  void Resize(QSize size) { client_ = size.expandedTo(kSmallestClient); }

  // Towards the next notch, in eighths of a degree.
  int Turned() const { return turned_; }
  double Asked() const { return asked_; }

 private:
  static double StepAfter(ZoomStep step, double zoom) {
    switch (step) {
      case ZoomStep::In:
        for (double s : kZoomSteps) {
          if (s > zoom) return s;
        }
        return zoom;
      case ZoomStep::Out:
        for (auto s = kZoomSteps.rbegin(); s != kZoomSteps.rend(); ++s) {
          if (*s < zoom) return *s;
        }
        return zoom;
      case ZoomStep::Reset:
        return 1;
    }
    return zoom;
  }

  QSize client_ = kWindowSize;
  double asked_ = 1;
  int turned_ = 0;
};

}  // namespace minaseria::testing_window
