#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "main_window.h"

namespace minaseria::testing_window {

// Positions written from the window's design, in twips, independently of the window's own
// tables; 15 twips are one pixel.
inline constexpr int kCellEdgesTwips[9] = {360, 960, 1560, 2280, 2880, 3480, 4200, 4800, 5400};

inline QRect Px(int x, int y, int w, int h) {
  return QRect(x / 15, y / 15, w / 15, h / 15);
}
inline QRect CellPx(int cell) {
  return Px(kCellEdgesTwips[cell % 9], kCellEdgesTwips[cell / 9], 615, 615);
}
inline QRect PalettePx(int index) {
  return index < 9 ? Px(360 + 600 * index, 6600, 615, 615) : Px(6240, 6600, 615, 615);
}
inline const QRect kSetProblemButton = Px(8400, 600, 1335, 735);
inline const QRect kAnswerButton = Px(8400, 1440, 1335, 615);
inline const QRect kUpButton = Px(7800, 600, 375, 375);
inline const QRect kProblemField = Px(6600, 720, 735, 420);

// "r,g,b" of a colour written 0x00BBGGRR.
inline QColor FromBgr(unsigned bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// A shown window whose beeps are counted; clicks go through the window's platform window, so
// that Qt hands each one to whatever child lies under the pointer.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : window([this] { ++beeps; }) {
    window.Load();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  const ScreenState& Screen() const { return window.Game().Screen(); }

  void ClickAt(QPoint point) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
  }
  void Click(const QRect& element) { ClickAt(element.center()); }
  void ClickCell(int cell) { Click(CellPx(cell)); }
  void ClickPalette(int index) { Click(PalettePx(index)); }

  QImage Grab() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  template <typename T = QWidget>
  T* Element(const char* name) {
    T* element = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(element, nullptr) << name;
    return element;
  }

  // The one child of type T. These widget classes have no meta-object of their own, so
  // findChild cannot tell them from any other widget.
  template <typename T>
  T* The() {
    for (QWidget* child : window.findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    ADD_FAILURE() << "no such widget";
    return nullptr;
  }

  QString FieldText(const char* name) { return Element<QLineEdit>(name)->text(); }

  int beeps = 0;
  MainWindow window;
};

}  // namespace minaseria::testing_window
