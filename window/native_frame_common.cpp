/*
 * Scales Qt's logical figures to device pixels: the work area by the screen's origin and ratio,
 * the frame's widths by the window's ratio alone.
 */
#include <QScreen>
#include <QWindow>

#include "native_frame.h"

namespace minaseria {

ScreenScale ScaleOf(const QScreen& screen) {
  return {screen.geometry().topLeft(), screen.devicePixelRatio()};
}

QMargins QtFrameMargins(const QWindow& window) {
  const QMargins logical = window.frameMargins();
  const qreal factor = window.devicePixelRatio();
  // Each side rounds separately: at 1.25, a top of 30 gives 37.5, so 38.
  return {qRound(logical.left() * factor), qRound(logical.top() * factor),
          qRound(logical.right() * factor), qRound(logical.bottom() * factor)};
}

QRect QtWorkArea(const QScreen& screen) {
  return DeviceRect(screen.availableGeometry(), ScaleOf(screen));
}

}  // namespace minaseria
