#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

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
// leaves no device pixel outside.
QPoint FittedClientPosition(const QRect& designed, const QMargins& frame, const QRect& workArea,
                            const ScreenScale& screen);

// Moves `window`, before it is first shown, from its designed place to FittedClientPosition in
// the work area of the screen it opens on. The frame counts as far as the platform knows it
// before the window is shown: on Windows the title bar and borders, on X11 nothing, since only
// the window manager knows its frame, and it places windows itself.
void FitIntoWorkArea(QWidget& window);

}  // namespace minaseria
