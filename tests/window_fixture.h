#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "main_window.h"
#include "window_design.h"

namespace minaseria::testing_window {

// "r,g,b" of a colour written 0x00BBGGRR.
inline QColor FromBgr(unsigned bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The window's clock, found by its name as every other element of the window is.
inline QTimer& FindTimer1(MainWindow& window) {
  auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
  if (timer == nullptr) throw std::logic_error("the window has no Timer1");
  return *timer;
}

// One tick of the window's clock, as its timer delivers it.
inline void FireTimer(MainWindow& window) {
  QMetaObject::invokeMethod(&FindTimer1(window), "timeout");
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

  // Types `number` over whatever the problem field holds, as a player does.
  void TypeProblemNumber(const char* number) {
    auto* field = Element<QLineEdit>("Text1");
    QTest::mouseDClick(field, Qt::LeftButton);  // puts the caret in the field
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(number));
  }
  void SetProblem(const char* number) {
    TypeProblemNumber(number);
    Click(kSetProblemButton);
  }
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) FireTimer(window);
  }
  QTimer& Timer1() { return FindTimer1(window); }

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
