#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "contrast_stand_in.h"
#include "main_window.h"
#include "qt_test_main.h"
#include "window_design.h"

namespace minaseria::testing_window {

// "r,g,b" of a colour written 0x00BBGGRR.
inline QColor FromBgr(unsigned bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// An explicit colour of the program's tables.
inline QColor FromColour(Colour colour) {
  return QColor(colour.Red(), colour.Green(), colour.Blue());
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

// The offscreen platform's one screen at a size of the test's, and back at the tests' usual
// size when the test ends.
class TestScreenFor {
 public:
  explicit TestScreenFor(QSize logical) : logical_(logical) {
    if (logical_ != kTestScreen) {
      EXPECT_TRUE(SetTestScreen(logical_));
    }
  }
  ~TestScreenFor() {
    if (logical_ != kTestScreen) {
      EXPECT_TRUE(SetTestScreen(kTestScreen));
    }
  }
  TestScreenFor(const TestScreenFor&) = delete;
  TestScreenFor& operator=(const TestScreenFor&) = delete;

 private:
  QSize logical_;
};

// A shown window whose beeps are counted; clicks go through the window's platform window, so
// that Qt hands each one to whatever child lies under the pointer.
class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(QSize screen = kTestScreen)
      : screen_(screen), window([this] { ++beeps; }, FollowStandIn(&contrast)) {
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

  // The player's zoom of the window by the keys (Ctrl with plus, minus or 0), and the zoom it
  // shows: its width against the design's, both in logical pixels. The keys work in the active
  // window. The window system's answer to the new size is taken in before anything looks at the
  // window.
  void ZoomKey(Qt::Key key) {
    QTest::keyClick(window.windowHandle(), key, Qt::ControlModifier);
    QCoreApplication::processEvents();
  }
  qreal ShownZoom() const { return qreal(window.width()) / kWindowSize.width(); }
  // Back to the start-up zoom, then a step at a time to `zoom`.
  void ZoomTo(qreal zoom) {
    ZoomKey(Qt::Key_0);
    while (qAbs(ShownZoom() - zoom) > 0.005) {
      const qreal before = ShownZoom();
      ZoomKey(zoom > before ? Qt::Key_Plus : Qt::Key_Minus);
      ASSERT_NE(ShownZoom(), before) << "no step towards " << zoom;
    }
  }

  // By name, then by type: findChild tells types apart only by their meta-objects, and the
  // window's own widget classes have none of their own.
  template <typename T = QWidget>
  T* Element(const char* name) {
    T* element = dynamic_cast<T*>(window.findChild<QWidget*>(QString::fromUtf8(name)));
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
  StandInContrast* contrast = nullptr;  // the system's contrast setting, as the test sets it

 private:
  TestScreenFor screen_;  // made before the window and gone after it

 protected:
  MainWindow window;
};

}  // namespace minaseria::testing_window
