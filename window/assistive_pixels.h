#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace minaseria {

// The pixels in which assistive technology counts places on the screen. Qt's accessibility
// interfaces give every rectangle in Qt's logical pixels. Qt's UI Automation bridge (Windows)
// maps them to the screen's device pixels itself. Qt's AT-SPI bridge (Linux) passes them on as
// they are, and a magnifier or a screen reader's review counts the X screen's device pixels; so
// on X the window's interfaces tell device pixels themselves. On Wayland, where a program knows
// no place on the screen, they stay as Qt gives them.
//
// The AT-SPI bridge decides by what it does, not by what it is called: Qt 6.4's and 6.8's (run
// under the end-to-end test on a 200 % desktop), and the bridge's source up to Qt 6.10, tell
// QAccessibleInterface::rect() unchanged. The test on the 200 % desktop fails, each element
// twice as far out as it is drawn, should a later Qt of these majors start to map them itself.
bool AssistiveTechnologyCountsDevicePixels();

// `logical`, a rectangle on the screen in Qt's logical pixels around `widget`, as assistive
// technology counts it.
QRect ForAssistiveTechnology(const QWidget& widget, const QRect& logical);

// A point on the screen that assistive technology gives, in Qt's logical pixels.
QPoint FromAssistiveTechnology(const QWidget& widget, QPoint told);

}  // namespace minaseria
