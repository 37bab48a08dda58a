// The player's zoom, as in a browser: Ctrl and plus, minus or 0, and Ctrl with the wheel. The
// whole window grows or shrinks by the zoom in logical pixels on top of the desktop's scale (the
// run's --scale), which stays as it is, stays inside the work area, and the game goes on as it
// was. Sizes and places are checked in the screen's device pixels, where the platform puts the
// window.
#include <QtGui/qpa/qplatformscreen.h>
#include <QtGui/qpa/qplatformwindow.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QHash>
#include <QScreen>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "board_widget.h"
#include "paint_counter.h"
#include "qt_test_main.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

// Logical pixels at the run's scale; large enough for the window at three times its size at its
// designed place.
constexpr QSize kLargeScreen{2200, 2200};

// A shown window, active so that its shortcuts take the keys, on a screen of `screen`.
class WindowZoomTest : public WindowTest {
 protected:
  explicit WindowZoomTest(QSize screen = kLargeScreen) : WindowTest(screen) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
  }
  // A turn of the wheel as the platform reports it, in device pixels, over the board: the board
  // leaves the wheel to the window.
  void Wheel(int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    const QPointF at = QPointF(CellPx(40).center()) * window.devicePixelRatioF();
    QWindowSystemInterface::handleWheelEvent(window.windowHandle(), at, at + Device().topLeft(),
                                             QPoint(), QPoint(0, angle), modifiers);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
  }

  BoardWidget* Board() { return The<BoardWidget>(); }

  // Where the platform shows the client area, in device pixels.
  QRect Device() const { return window.windowHandle()->handle()->geometry(); }
  // The design's size at the zoom in logical pixels, each side rounded, at the desktop's scale.
  static QSize DeviceSizeAt(qreal zoom) {
    return {qRound(qRound(kWindowSize.width() * zoom) * TestScale()),
            qRound(qRound(kWindowSize.height() * zoom) * TestScale())};
  }
  QRect WorkArea() const { return window.screen()->handle()->availableGeometry(); }
  // The window with the offscreen platform's frame of 2 device pixels all round.
  QRect WholeWindow() const { return Device().marginsAdded(QMargins(2, 2, 2, 2)); }
};

// The same on the tests' usual screen.
class WindowZoomOnUsualScreenTest : public WindowZoomTest {
 protected:
  WindowZoomOnUsualScreenTest() : WindowZoomTest(kTestScreen) {}
};

// One key after another, each with the zoom it must leave the window at. The screen holds the
// window at three times its size, so both ends of the steps are reached.
TEST_F(WindowZoomTest, KeysStepThroughTheZoomsAndStopAtBothEnds) {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
  const struct {
    const char* key;
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
    qreal zoom;
  } presses[] = {
      {"Ctrl+minus", Qt::Key_Minus, ctrl, 0.875},
      {"the keypad's Ctrl+minus", Qt::Key_Minus, keypad, 0.75},
      {"Ctrl+minus", Qt::Key_Minus, ctrl, 0.625},
      {"Ctrl+minus", Qt::Key_Minus, ctrl, 0.5},
      {"Ctrl+minus at the smallest", Qt::Key_Minus, ctrl, 0.5},
      {"Ctrl+0", Qt::Key_0, ctrl, 1},
      {"Ctrl+plus", Qt::Key_Plus, ctrl, 1.25},
      {"Ctrl+; (plus on a JIS keyboard)", Qt::Key_Semicolon, ctrl, 1.5},
      {"Ctrl+= (plus on a US keyboard)", Qt::Key_Equal, ctrl, 1.75},
      {"the keypad's Ctrl+plus", Qt::Key_Plus, keypad, 2},
      {"Ctrl+plus", Qt::Key_Plus, ctrl, 2.5},
      {"Ctrl+plus", Qt::Key_Plus, ctrl, 3},
      {"Ctrl+plus at the largest", Qt::Key_Plus, ctrl, 3},
      {"the keypad's Ctrl+0", Qt::Key_0, keypad, 1},
      {"plus without Ctrl", Qt::Key_Plus, Qt::NoModifier, 1},
  };
  const QPoint topLeft = Device().topLeft();
  for (const auto& press : presses) {
    Key(press.code, press.modifiers);
    EXPECT_EQ(Device().size(), DeviceSizeAt(press.zoom)) << press.key << " to " << press.zoom;
    EXPECT_EQ(window.devicePixelRatioF(), TestScale()) << press.key;
    EXPECT_EQ(Grab().size(), DeviceSizeAt(press.zoom)) << press.key;
    // The screen holds the window at every zoom: it keeps its top-left corner.
    EXPECT_EQ(Device().topLeft(), topLeft) << press.key;
    EXPECT_TRUE(WorkArea().contains(WholeWindow())) << press.key;
  }
}

// On the tests' usual screen of 1280 x 1024 at any scale, 150 % is the largest zoom at which the
// whole window fits: 1022 x 1004 pixels and the frame.
TEST_F(WindowZoomOnUsualScreenTest, NoLargerThanTheLargestZoomThatFitsTheScreen) {
  for (int press = 0; press < 4; ++press) Key(Qt::Key_Plus);
  EXPECT_EQ(Device().size(), DeviceSizeAt(1.5));
  EXPECT_TRUE(WorkArea().contains(WholeWindow()));
}

// A notch of the wheel is a step; a touchpad's smaller turns add up to one.
TEST_F(WindowZoomTest, CtrlAndTheWheelZoomANotchAtATime) {
  const struct {
    const char* turn;
    int angle;
    Qt::KeyboardModifiers modifiers;
    qreal zoom;
  } turns[] = {
      {"a notch up", 120, Qt::ControlModifier, 1.25},
      {"half a notch up", 60, Qt::ControlModifier, 1.25},
      {"the other half", 60, Qt::ControlModifier, 1.5},
      {"two notches down at once", -240, Qt::ControlModifier, 1},
      {"a notch down", -120, Qt::ControlModifier, 0.875},
      {"a notch without Ctrl", 120, Qt::NoModifier, 0.875},
  };
  for (const auto& turn : turns) {
    Wheel(turn.angle, turn.modifiers);
    EXPECT_EQ(Device().size(), DeviceSizeAt(turn.zoom)) << turn.turn;
  }
}

// A window resized to its smallest shows a little more than the smallest zoom, its sides' ratios
// to the design's being rounded; the key that asks for the smallest leaves the size as it is, and
// the window draws the design at that zoom as it does where the keys alone brought it there.
TEST_F(WindowZoomTest, AKeyThatLeavesTheSizeAsItIsStillDrawsItsZoom) {
  for (int press = 0; press < 4; ++press) Key(Qt::Key_Minus);
  ASSERT_EQ(window.size(), QSize(341, 335));
  const QImage byKeys = Grab();
  Key(Qt::Key_0);
  window.resize(300, 300);
  QCoreApplication::processEvents();
  ASSERT_EQ(window.size(), QSize(341, 335));
  Key(Qt::Key_Minus);
  EXPECT_EQ(Grab(), byKeys);
}

// Where the window would reach past the work area at the new zoom, it moves by the least that
// brings it back, as near the edge as a whole logical pixel allows; along the other axis it stays
// where it was.
TEST_F(WindowZoomOnUsualScreenTest, AWindowThatWouldLeaveTheWorkAreaMovesTheLeastBack) {
  const QRect work = WorkArea();
  // The client area's right edge 100 device pixels from the work area's, its top where it was.
  const int left = work.right() - 2 - 100 - DeviceSizeAt(1).width();
  window.windowHandle()->handle()->setGeometry(QRect(QPoint(left, 30), DeviceSizeAt(1)));
  QCoreApplication::processEvents();
  Key(Qt::Key_Plus);
  EXPECT_EQ(Device().size(), DeviceSizeAt(1.25));
  EXPECT_TRUE(work.contains(WholeWindow()));
  EXPECT_GT(WholeWindow().right(), work.right() - TestScale());
  EXPECT_EQ(Device().top(), 30);
}

// The game, the focus and the board's cursor are as they were: at another zoom the window shows
// the same game, and back at the first it shows the same pixels.
TEST_F(WindowZoomTest, AZoomLeavesTheGameAsItWas) {
  Click(kSetProblemButton);
  ClickPalette(3);
  ClickCell(4);
  ClickCell(0);
  Timer1().stop();  // no tick between the grabs
  Board()->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Right, Qt::NoModifier);
  Key(Qt::Key_Down, Qt::NoModifier);
  const ScreenState screen = Screen();
  const int cursor = Board()->CursorBox();
  const QImage before = Grab();
  for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Plus, Qt::Key_0}) {
    Key(key);
    EXPECT_EQ(Screen(), screen);
    EXPECT_EQ(QApplication::focusWidget(), Board());
    EXPECT_EQ(Board()->CursorBox(), cursor);
  }
  EXPECT_EQ(beeps, 1);  // the one miss
  const QImage after = Grab();
  if (after != before) {
    before.save("zoom-before.png");
    after.save("zoom-after.png");
  }
  EXPECT_EQ(after, before)
      << "the window's pictures before and after: zoom-before.png, zoom-after.png";
}

// A click comes from the platform in device pixels: at every zoom it lands on the cell drawn
// there, and the cell becomes the cursor, framed where the cell is drawn.
TEST_F(WindowZoomTest, ClicksInDevicePixelsLandOnTheCellsDrawnThere) {
  // Until a problem is set, the overlays take the clicks.
  Click(kSetProblemButton);
  Board()->setFocus(Qt::TabFocusReason);
  const struct {
    qreal zoom;
    std::vector<Qt::Key> keys;  // from where the last left it
  } zooms[] = {{0.75, {Qt::Key_Minus, Qt::Key_Minus}},
               {1.25, {Qt::Key_0, Qt::Key_Plus}},
               {2, {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus}}};
  for (const auto& [zoom, keys] : zooms) {
    for (Qt::Key key : keys) Key(key);
    ASSERT_EQ(Device().size(), DeviceSizeAt(zoom));
    const qreal scale = TestScale() * zoom;
    for (int cell : {0, 40, 80}) {
      // The cell's centre from the design, in device pixels inside the client area.
      const QPointF centre = QPointF(CellPx(cell).center()) * scale;
      const QPointF global = centre + Device().topLeft();
      for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            window.windowHandle(), centre, global,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type);
      }
      QCoreApplication::processEvents();
      EXPECT_EQ(BoardWidget::CellOf(Board()->CursorBox()), cell) << zoom;
      // The cursor's frame in the desktop's highlight colour, just inside the cell's corner.
      const QImage shot = Grab();
      const QPoint corner = (QPointF(CellPx(cell).topLeft()) * scale).toPoint() + QPoint(1, 1);
      EXPECT_EQ(shot.pixelColor(corner), window.palette().color(QPalette::Highlight))
          << zoom << " cell " << cell;
    }
  }
}

// The player resizes the window by its edges, or maximises it: the design fills the largest size
// that fits inside, in its proportions, and the form's colour the rest, split evenly on both
// sides; the game goes on, and clicks land on the boxes drawn where they are. The zoom is the
// smaller of the two ratios of the sides to the design's, never below half.
TEST_F(WindowZoomTest, AResizedWindowHoldsTheDesignAtTheLargestZoomThatFits) {
  Click(kSetProblemButton);
  Timer1().stop();
  ScreenState screen = Screen();
  const QColor form = window.palette().color(QPalette::Button);
  for (const QSize size : {QSize(1000, 669), QSize(1362, 1500), QSize(500, 420), QSize(300, 300)}) {
    window.resize(size);
    QCoreApplication::processEvents();
    const QSize client = window.size();
    EXPECT_EQ(client, size.expandedTo(QSize(341, 335))) << "no smaller than the design at half";
    const double zoom = std::max(0.5, std::min(double(client.width()) / kWindowSize.width(),
                                               double(client.height()) / kWindowSize.height()));
    const QRect drawn = PxAt(QRect(QPoint(), kWindowSize), zoom);
    const QPoint offset((client.width() - drawn.width()) / 2,
                        (client.height() - drawn.height()) / 2);
    const std::string what = std::to_string(size.width()) + "x" + std::to_string(size.height());
    EXPECT_EQ(Element("Command1")->geometry(), PxAt(kSetProblemButton, zoom, offset)) << what;
    EXPECT_EQ(Element("Label6")->geometry(), PxAt(LabelPx(9), zoom, offset)) << what;
    EXPECT_EQ(Element("Picture4")->geometry(), PxAt(Px(kCoverTwips), zoom, offset)) << what;
    for (int cell : {0, 40, 80}) {
      EXPECT_EQ(Board()->BoxRect(2 * 4 + 2 * cell).translated(Board()->pos()),
                PxAt(CellPx(cell), zoom, offset))
          << what << " cell " << cell;
    }
    const QImage shot = Grab();
    const qreal ratio = window.devicePixelRatioF();
    if (offset.x() > 0) {
      EXPECT_EQ(shot.pixelColor(QPointF(offset.x() / 2.0, client.height() / 2.0).toPoint() * ratio),
                form)
          << what << ": the margin on the left";
    }
    if (offset.y() > 0) {
      EXPECT_EQ(
          shot.pixelColor(
              QPointF(client.width() / 2.0, client.height() - offset.y() / 2.0).toPoint() * ratio),
          form)
          << what << ": the margin below";
    }
    EXPECT_TRUE(Screen() == screen) << what << ": the resize changed the game";
    ClickAt(PxAt(CellPx(40), zoom, offset).center());
    EXPECT_EQ(BoardWidget::CellOf(Board()->CursorBox()), 40) << what;
    screen = Screen();
  }
  EXPECT_EQ(beeps, 4);  // each click on cell 40, with nothing chosen, is a miss
}

// How often each widget of a window is laid out anew (moved or resized) during an operation.
class LayoutCounter : public QObject {
 public:
  explicit LayoutCounter(QWidget* root) : root_(root) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~LayoutCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  LayoutCounter(const LayoutCounter&) = delete;
  LayoutCounter& operator=(const LayoutCounter&) = delete;

  void Reset() { counts_.clear(); }
  int Most() const {
    int most = 0;
    for (int count : counts_) most = std::max(most, count);
    return most;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched->isWidgetType()) {
      const auto* widget = static_cast<const QWidget*>(watched);
      if (widget == root_ || root_->isAncestorOf(widget)) ++counts_[widget];
    }
    return false;
  }

 private:
  const QWidget* root_;
  QHash<const QWidget*, int> counts_;
};

// A zoom key and a resize each lay the window out once and repaint every widget once, whatever
// element has the keyboard. (In a text field, Qt's line edit also redraws its caret at each key's
// release, as it does for every key, zoom or not.)
TEST_F(WindowZoomTest, AZoomKeyOrAResizeLaysOutAndRepaintsEachWidgetOnce) {
  const int widgets = static_cast<int>(window.findChildren<QWidget*>().size()) + 1;
  const struct {
    const char* what;
    std::function<void()> operation;
  } steps[] = {
      {"a zoom in above 100 %", [&] { Key(Qt::Key_Plus); }},
      {"a zoom out to 100 %", [&] { Key(Qt::Key_Minus); }},
      {"a zoom out below 100 %", [&] { Key(Qt::Key_Minus); }},
      {"back to the start-up zoom", [&] { Key(Qt::Key_0); }},
      {"a resize larger", [&] { window.resize(1000, 800); }},
      {"a resize smaller", [&] { window.resize(500, 420); }},
  };
  for (const char* focus : {"Board", "Command3"}) {
    if (qstrcmp(focus, "Board") == 0) {
      ClickCell(40);
    } else {
      Element(focus)->setFocus();
    }
    ZoomKey(Qt::Key_0);
    PaintCounter paints(&window);
    LayoutCounter layouts(&window);
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(step.what) + ", the keyboard in " + focus);
      paints.Reset();
      layouts.Reset();
      step.operation();
      PaintCounter::Flush();
      EXPECT_EQ(layouts.Most(), 1);
      EXPECT_EQ(paints.Total(), widgets) << "not every widget repainted once";
      for (const QWidget* widget : paints.Painted()) {
        EXPECT_EQ(paints.CountFor(widget), 1) << widget->objectName().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace minaseria::testing_window
