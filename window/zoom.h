#pragma once

#include <QHash>
#include <QMargins>
#include <QRect>
#include <functional>

#include "work_area_fit.h"

class QScreen;
class QWidget;

namespace minaseria {

// The window drawn at a zoom of its design on top of the desktop's scale, always inside the work
// area of its screen. Every position and size, font, line and picture grows or shrinks by the
// zoom: where the window still has at least one device pixel to the pixel, the zoom multiplies
// the device pixel ratio of the screens, so the window draws exactly as on a desktop of that
// scale, clicks and UI Automation's rectangles included; below that, where Qt paints at one, the
// layout itself is drawn smaller (the layout scale of twips.h). The design keeps no settings:
// each start begins at the start-up zoom.
class WindowZoom {
 public:
  // `laidOut` is called with the layout scale after every change of the zoom, before the window
  // draws at it; the window lays itself out anew when that scale changes.
  WindowZoom(QWidget& window, std::function<void(qreal layoutScale)> laidOut);
  // The screens go back to the desktop's own scale.
  ~WindowZoom();
  WindowZoom(const WindowZoom&) = delete;
  WindowZoom& operator=(const WindowZoom&) = delete;

  // Before the window is first shown: the zoom at which the whole window, frame included, fits
  // the work area (StartUpZoom), and its place there (FittedClientPosition). The frame counts as
  // far as the platform knows it before the window is shown (NativeFrameMargins): on Windows the
  // title bar and borders, on X11 the frame the window manager says it will give.
  void FitAtStartUp();

  // A player's key (ZoomAfter): a step to the next larger or smaller zoom, no larger than the
  // largest at which the whole window fits the work area of its screen, or back to the start-up
  // zoom. The window keeps its top-left corner where it still fits, else moves by the least
  // that brings it back inside (PlaceAfterZoom). False where the zoom stays as it was (at a
  // limit).
  bool Press(ZoomKey key);

  qreal Zoom() const { return zoom_; }

 private:
  // The window's screen as the zoom sees it, in device pixels, and its scale without the zoom.
  struct Desktop {
    QRect workArea;
    QMargins frame;
    ScreenScale scale;
  };
  Desktop DesktopOf(QScreen* screen);
  QScreen* WindowScreen() const;
  ZoomSplit SplitOf(const Desktop& desktop) const;
  // The client area's designed place and size in the design's pixels.
  static QRect DesignedClientArea();
  qreal LargestZoom(const Desktop& desktop) const;
  void ZoomTo(qreal zoom);
  void SetScreenFactors(qreal devicePixelRatio);
  void SetScreenFactor(QScreen* screen, qreal devicePixelRatio);
  // The desktop's own scale of `screen`, as Qt had it before any zoom.
  qreal DesktopFactor(QScreen* screen);
  void Place(const QRect& device);

  QWidget& window_;
  std::function<void(qreal)> laidOut_;
  qreal zoom_ = 1;
  qreal startUpZoom_ = 1;
  qreal devicePixelRatio_ = 0;  // what the zoom last set the screens to; 0: the desktop's own
  QHash<const QScreen*, qreal> desktopSubfactors_;
};

}  // namespace minaseria
