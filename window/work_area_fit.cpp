#include "work_area_fit.h"

#include <algorithm>
#include <cmath>

// Qt Core alone: the tests' printer of the rule's answers builds it for the build machine too
// (tests/work_area_fit_printer.cpp).
namespace minaseria {
namespace {

// Qt's mapping of one logical coordinate to device pixels.
int ToDevice(int logical, int origin, qreal factor) {
  return origin + qRound((logical - origin) * factor);
}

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

  int Device(int logical) const { return ToDevice(logical, origin, factor); }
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

bool WholeWindowFits(QSize client, const QMargins& frame, const QRect& workArea, qreal factor) {
  const QSize device(qRound(client.width() * factor), qRound(client.height() * factor));
  return device.width() + frame.left() + frame.right() <= workArea.width() &&
         device.height() + frame.top() + frame.bottom() <= workArea.height();
}

qreal StartUpZoom(QSize design, const QMargins& frame, const QRect& workArea, qreal desktopFactor) {
  constexpr int kEighths = 8;
  constexpr int kFewestEighths = 4;
  for (int eighths = kEighths; eighths > kFewestEighths; --eighths) {
    const qreal zoom = qreal(eighths) / kEighths;
    if (WholeWindowFits(DesignSizeAt(design, zoom), frame, workArea, desktopFactor)) return zoom;
  }
  return qreal(kFewestEighths) / kEighths;
}

qreal LargestFittingZoom(QSize design, const QMargins& frame, const QRect& workArea,
                         qreal desktopFactor) {
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
    if (WholeWindowFits(DesignSizeAt(design, *step), frame, workArea, desktopFactor)) return *step;
  }
  return kZoomSteps.front();
}

qreal NextZoomStep(qreal zoom, bool up, qreal largest) {
  if (up) {
    for (qreal step : kZoomSteps) {
      if (step > zoom) return step <= largest ? step : zoom;
    }
    return zoom;
  }
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
    if (*step < zoom) return *step;
  }
  return zoom;
}

qreal ZoomAfter(ZoomKey key, qreal zoom, qreal startUpZoom, qreal largest) {
  switch (key) {
    case ZoomKey::In:
      return NextZoomStep(zoom, true, largest);
    case ZoomKey::Out:
      return NextZoomStep(zoom, false, largest);
    case ZoomKey::Reset:
      return std::min(startUpZoom, largest);
  }
  return zoom;
}

QSize DesignSizeAt(QSize design, qreal zoom) {
  return {qRound(design.width() * zoom), qRound(design.height() * zoom)};
}

OpeningPlace PlaceAtStartUp(const QRect& designed, const QMargins& frame, const QRect& workArea,
                            const ScreenScale& desktop) {
  OpeningPlace opening;
  opening.zoom = StartUpZoom(designed.size(), frame, workArea, desktop.factor);
  // A window opened smaller keeps its place in proportion, as if the whole desktop were smaller.
  const QRect atZoom(
      QPoint(qRound(designed.x() * opening.zoom), qRound(designed.y() * opening.zoom)),
      DesignSizeAt(designed.size(), opening.zoom));
  opening.logical = QRect(FittedClientPosition(atZoom, frame, workArea, desktop), atZoom.size());
  opening.device = DeviceRect(opening.logical, desktop);
  return opening;
}

QRect PlaceAfterZoom(const QRect& before, QSize design, qreal zoom, const QMargins& frame,
                     const QRect& workArea, const ScreenScale& desktop) {
  const QRect kept(before.topLeft(), DesignSizeAt(design, zoom));
  return {FittedClientPosition(kept, frame, workArea, desktop), kept.size()};
}

DesignPlace FitDesign(QSize client, QSize design, qreal requested) {
  qreal zoom = requested;
  QSize drawn = DesignSizeAt(design, requested);
  if (drawn != client) {
    zoom = std::max(kSmallestZoom, std::min(qreal(client.width()) / design.width(),
                                            qreal(client.height()) / design.height()));
    drawn = DesignSizeAt(design, zoom);
  }
  // Below the smallest zoom the design overflows the client area from its top-left corner.
  return {zoom, QPoint(std::max(0, (client.width() - drawn.width()) / 2),
                       std::max(0, (client.height() - drawn.height()) / 2))};
}

QRect DeviceRect(const QRect& logical, const ScreenScale& screen) {
  return {ToDevice(logical.x(), screen.origin.x(), screen.factor),
          ToDevice(logical.y(), screen.origin.y(), screen.factor),
          qRound(logical.width() * screen.factor), qRound(logical.height() * screen.factor)};
}

}  // namespace minaseria
