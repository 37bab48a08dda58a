#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include "twips.h"
#include "work_area_fit.h"

class QScreen;
class QWidget;

namespace minaseria {

// The window's size: the design drawn at a zoom, in logical pixels on top of the desktop's own
// scale, always inside the work area of its screen where it opens or a key zooms it. Every
// position and size, font, line and picture grows or shrinks by the zoom (the window lays itself
// out from Place()), and Qt maps it to the screen as it maps every program's window, clicks and
// what assistive technology is told included. The player may also resize or maximise the window:
// the design then fills the largest size that fits inside it (FitDesign). The design keeps no
// settings: each start begins at the start-up zoom.
class WindowZoom {
 public:
  explicit WindowZoom(QWidget& window) : window_(window) {}

  // Before the window is first shown: the zoom at which the whole window, frame included, fits
  // the work area (StartUpZoom), and its place there (FittedClientPosition). The frame counts as
  // far as the platform knows it before the window is shown (NativeFrameMargins): on Windows the
  // title bar and borders, on X11 the frame the window manager says it will give.
  void FitAtStartUp();

  // A player's key (ZoomAfter): the window resized to the design at the next larger or smaller
  // zoom, no larger than the largest at which the whole window fits the work area of its screen,
  // or at the start-up zoom. The window keeps its top-left corner where it still fits, else moves
  // by the least that brings it back inside (PlaceAfterZoom). False where the zoom stays as it
  // was (at a limit).
  bool Press(ZoomKey key);

  // Where the design lies in the window's client area at its present size.
  DesignPlace Place() const;
  qreal Zoom() const { return Place().zoom; }

 private:
  // The window's screen as the zoom sees it, in device pixels.
  struct Desktop {
    QRect workArea;
    QMargins frame;
    ScreenScale scale;
  };
  Desktop DesktopOf(const QScreen& screen) const;
  QScreen& WindowScreen() const;

  QWidget& window_;
  qreal requested_ = 1;  // the zoom the start-up or the last key asked for
  qreal startUpZoom_ = 1;
};

// The client area's designed size at the design's own zoom, in logical pixels.
QSize DesignSize();

}  // namespace minaseria
