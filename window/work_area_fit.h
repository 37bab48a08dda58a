#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

#include "twips.h"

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
// leaves no device pixel outside. Start-up applies it at the start-up zoom (OpeningPlace).
QPoint FittedClientPosition(const QRect& designed, const QMargins& frame, const QRect& workArea,
                            const ScreenScale& screen);

// A window's rectangle of the screen's logical pixels in its device pixels, as the rule counts
// them (as Qt maps them): where a client area at FittedClientPosition lies on the screen.
QRect DeviceRect(const QRect& logical, const ScreenScale& screen);

// The zooms a player steps through with Ctrl and plus or minus, as in a browser, in rising order;
// 1 is the design's own size. A zoom multiplies every size of the window in logical pixels, on
// top of the desktop's scale, which stays the desktop's.
inline constexpr std::array<qreal, 11> kZoomSteps{0.5, 0.625, 0.75, 0.875, 1, 1.25,
                                                  1.5, 1.75,  2,    2.5,   3};

// Whether the whole window, its client area `client` logical pixels on a screen of `factor`
// device pixels to the pixel and `frame` around it in device pixels, fits inside `workArea`.
bool WholeWindowFits(QSize client, const QMargins& frame, const QRect& workArea, qreal factor);

// The zoom the window opens at on a desktop of `desktopFactor`, the client area being `design`
// logical pixels at the design's size: 1 where the whole window fits the work area at the
// design's size; else the largest of 7/8, 6/8 and 5/8 at which it fits, else 1/2, so that a small
// or much-scaled screen shows the whole window, just smaller.
qreal StartUpZoom(QSize design, const QMargins& frame, const QRect& workArea, qreal desktopFactor);

// The largest of kZoomSteps at which the whole window fits the work area; the smallest where
// none does.
qreal LargestFittingZoom(QSize design, const QMargins& frame, const QRect& workArea,
                         qreal desktopFactor);

// The step after `zoom` towards larger (`up`) or smaller, no larger than `largest` and no smaller
// than the first step; `zoom` itself at a limit.
qreal NextZoomStep(qreal zoom, bool up, qreal largest);

// A player's zoom key: Ctrl and plus (or the wheel up), Ctrl and minus (or the wheel down), Ctrl+0.
enum class ZoomKey { In, Out, Reset };

// The zoom after `key` at `zoom`: the next step up, no larger than `largest`; the next step down;
// or back to the start-up zoom, no larger than `largest` either.
qreal ZoomAfter(ZoomKey key, qreal zoom, qreal startUpZoom, qreal largest);

// The client area's logical size with the design drawn at `zoom`: each side rounded as the
// layout rounds its edges (window/twips.h).
QSize DesignSizeAt(QSize design, qreal zoom);

// Where and how large the window opens: at StartUpZoom, the client area of `designed` (the
// design's logical pixels, its place scaled with it) at FittedClientPosition, in the window's
// logical pixels and in the screen's device pixels. `frame` and `workArea` are in device pixels,
// `desktop` the desktop's own scale.
struct OpeningPlace {
  qreal zoom = 1;
  QRect logical;
  QRect device;
};
OpeningPlace PlaceAtStartUp(const QRect& designed, const QMargins& frame, const QRect& workArea,
                            const ScreenScale& desktop);

// Where the client area goes when the player zooms the window whose client area is at `before`
// (logical pixels) to `zoom`: the design's size at the zoom, with the top-left corner where it
// was while the whole window still fits, else moved by the least that puts it inside. In logical
// pixels; `frame` and `workArea` in device pixels.
QRect PlaceAfterZoom(const QRect& before, QSize design, qreal zoom, const QMargins& frame,
                     const QRect& workArea, const ScreenScale& desktop);

// The smallest zoom a resize of the window leaves: the smallest step.
inline constexpr qreal kSmallestZoom = kZoomSteps.front();

// How the design fills a client area of any size: at the largest zoom at which it fits inside,
// keeping its proportions, but never below the smallest zoom; what is left over is split evenly
// on both sides (the odd pixel to the right or below). A client area of exactly the design's size
// at `requested` (the zoom a key or the start-up asked for) shows that zoom itself, which the
// rounding of its sides would otherwise blur.
DesignPlace FitDesign(QSize client, QSize design, qreal requested);

}  // namespace minaseria
