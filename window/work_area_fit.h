#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

namespace minaseria {

// How Qt maps a screen's logical pixels to its device pixels: it scales about the screen's
// top-left corner, which has the same coordinates in both, and rounds to whole device pixels.
struct ScreenScale {
  QPoint origin;
  qreal factor = 1;
};

// Where the client area's top-left goes, in logical pixels. It stays at `designed` where the
// whole window, title bar and frame included, fits inside the work area; otherwise it moves by
// the least that puts the window inside. Where the window is taller or wider than the work
// area, its top and left edges stay inside, so that the title bar can always be grabbed.
// `designed` is the client area in logical pixels; `frame` (the title bar and borders around
// the client area) and `workArea` are in the screen's device pixels, so that Qt's rounding
// leaves no device pixel outside. Start-up applies it (fit_into_work_area.h).
QPoint FittedClientPosition(const QRect& designed, const QMargins& frame, const QRect& workArea,
                            const ScreenScale& screen);

// A window's rectangle of the screen's logical pixels in its device pixels, as the rule counts
// them (as Qt maps them): where a client area at FittedClientPosition lies on the screen.
QRect DeviceRect(const QRect& logical, const ScreenScale& screen);

}  // namespace minaseria
