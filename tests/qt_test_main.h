#pragma once

#include <QSize>
#include <QtGlobal>

namespace minaseria {

// The device pixel ratio of the screen the Qt tests run on: 1, or what --scale=N asked for
// (1.25, 1.5, 1.75 or a whole number).
qreal TestScale();

// The screen the tests start on: 1280 x 1024 logical pixels at every scale, as the end-to-end
// tests' X server, so that the window opens at its designed place. (Qt's own offscreen screen
// is 800 x 800 device pixels, where the scaled window would not fit and would move.)
inline constexpr QSize kTestScreen{1280, 1024};

// Gives the offscreen platform one screen of `logical` pixels at the test's scale, its whole
// area free for windows; false if the platform did not take it.
bool SetTestScreen(QSize logical);

}  // namespace minaseria
