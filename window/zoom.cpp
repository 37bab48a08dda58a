#include "zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "layout.h"
#include "native_frame.h"

namespace minaseria {

QSize DesignSize() {
  return ToPixels(kClientArea).size();
}

QScreen& WindowZoom::WindowScreen() const {
  QScreen* screen = QGuiApplication::screenAt(window_.geometry().center());
  return screen != nullptr ? *screen : *window_.windowHandle()->screen();
}

WindowZoom::Desktop WindowZoom::DesktopOf(const QScreen& screen) const {
  return {NativeWorkArea(screen), NativeFrameMargins(*window_.windowHandle()), ScaleOf(screen)};
}

void WindowZoom::FitAtStartUp() {
  // The native window, not yet shown: on Windows its frame is known from here on, and an X11
  // window manager can be asked for the frame it will give it (unless the window has asked
  // already, AskForFrame).
  window_.winId();
  const Desktop desktop = DesktopOf(WindowScreen());
  const OpeningPlace opening =
      PlaceAtStartUp(ToPixels(kClientArea), desktop.frame, desktop.workArea, desktop.scale);
  requested_ = startUpZoom_ = opening.zoom;
  window_.setGeometry(opening.logical);
}

bool WindowZoom::Press(ZoomKey key) {
  const qreal zoom = Zoom();
  const Desktop desktop = DesktopOf(WindowScreen());
  const qreal largest =
      LargestFittingZoom(DesignSize(), desktop.frame, desktop.workArea, desktop.scale.factor);
  // A window the player made larger than the largest step that fits comes back inside.
  const qreal next = std::min(ZoomAfter(key, zoom, startUpZoom_, largest), largest);
  // A window the player made larger than the design at its zoom comes back to the design's size
  // at the zoom the key gives, even where that is the same.
  if (next == zoom && window_.size() == DesignSizeAt(DesignSize(), next)) return false;
  requested_ = next;
  if (window_.isMaximized() || window_.isFullScreen()) window_.showNormal();
  window_.setGeometry(PlaceAfterZoom(window_.geometry(), DesignSize(), next, desktop.frame,
                                     desktop.workArea, desktop.scale));
  return next != zoom;
}

DesignPlace WindowZoom::Place() const {
  return FitDesign(window_.size(), DesignSize(), requested_);
}

}  // namespace minaseria
