#include "work_area_fit.h"

#include <QtGui/qpa/qplatformscreen.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "native_frame.h"

namespace minaseria {
namespace {

// The window along one axis: the client area in logical pixels, and in device pixels the frame
// on either side of it and the work area.
struct Axis {
  int designedStart;
  int length;
  int frameBefore;
  int frameAfter;
  int workStart;
  int workEnd;  // exclusive
  int origin;
  qreal factor;

  int Device(int logical) const { return origin + qRound((logical - origin) * factor); }
};

// The largest logical start whose device pixel is at most `limit`. The floating-point estimate
// may be one off either way; Device() decides.
int LastStartAtMost(const Axis& axis, int limit) {
  int start = axis.origin + static_cast<int>(std::floor((limit - axis.origin) / axis.factor));
  while (axis.Device(start) > limit) --start;
  while (axis.Device(start + 1) <= limit) ++start;
  return start;
}

// The smallest logical start whose device pixel is at least `limit`.
int FirstStartAtLeast(const Axis& axis, int limit) {
  int start = axis.origin + static_cast<int>(std::ceil((limit - axis.origin) / axis.factor));
  while (axis.Device(start) < limit) ++start;
  while (axis.Device(start - 1) >= limit) --start;
  return start;
}

// The designed start where the window fits; else the nearest that fits; else, where the window
// is longer than the work area, the one that puts its start edge (the title bar, the left
// border) just inside.
int FitAxis(const Axis& axis) {
  const int firstAllowed = axis.workStart + axis.frameBefore;
  const int lastAllowed = axis.workEnd - axis.frameAfter - qRound(axis.length * axis.factor);
  int start = axis.designedStart;
  if (axis.Device(start) > lastAllowed) start = LastStartAtMost(axis, lastAllowed);
  if (axis.Device(start) < firstAllowed) start = FirstStartAtLeast(axis, firstAllowed);
  return start;
}

}  // namespace

QPoint FittedClientPosition(const QRect& designed, const QMargins& frame, const QRect& workArea,
                            const ScreenScale& screen) {
  const Axis across{
      .designedStart = designed.x(),
      .length = designed.width(),
      .frameBefore = frame.left(),
      .frameAfter = frame.right(),
      .workStart = workArea.left(),
      .workEnd = workArea.left() + workArea.width(),
      .origin = screen.origin.x(),
      .factor = screen.factor,
  };
  const Axis down{
      .designedStart = designed.y(),
      .length = designed.height(),
      .frameBefore = frame.top(),
      .frameAfter = frame.bottom(),
      .workStart = workArea.top(),
      .workEnd = workArea.top() + workArea.height(),
      .origin = screen.origin.y(),
      .factor = screen.factor,
  };
  return {FitAxis(across), FitAxis(down)};
}

void FitIntoWorkArea(QWidget& window) {
  // The native window, not yet shown: on Windows its frame is known from here on.
  window.winId();
  QWindow* native = window.windowHandle();
  QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  if (screen == nullptr) screen = native->screen();
  const QPlatformScreen* platformScreen = screen->handle();
  // The screen's own device pixel ratio is 1 on Windows and X11, where Qt does all the scaling.
  const ScreenScale scale{screen->geometry().topLeft(),
                          screen->devicePixelRatio() / platformScreen->devicePixelRatio()};
  const QPoint place = FittedClientPosition(window.geometry(), NativeFrameMargins(*native),
                                            platformScreen->availableGeometry(), scale);
  if (place != window.geometry().topLeft()) window.setGeometry(QRect(place, window.size()));
}

}  // namespace minaseria
