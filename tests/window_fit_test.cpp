// Where the window opens and at which zoom: at the design's size and place where the whole
// window fits in the work area, else smaller until it fits, and moved by the least that puts it
// inside, with its title bar always inside; and how far a player may zoom it. The rules
// themselves, on rectangles, at the scales desktops offer; then the window on small offscreen
// screens.
#include <gtest/gtest.h>

#include <QtGui/qpa/qplatformwindow.h>
#include <QTest>
#include <QWindow>
#include <iterator>

#include "contrast_stand_in.h"
#include "main_window.h"
#include "qt_test_main.h"
#include "window_design.h"
#include "work_area_fit.h"

namespace minaseria::testing_window {
namespace {

const QRect kDesigned = Px(kWindowTwips);

// Frames in device pixels: a title bar and thin borders at 100 %, and the same at 150 %.
const QMargins kNoFrame{};
const QMargins kFrame{4, 30, 4, 4};
const QMargins kFrameAt150{6, 45, 6, 6};

struct FitCase {
  const char* what;
  QMargins frame;  // device pixels
  QRect workArea;  // device pixels
  ScreenScale screen;
  QPoint expected;  // the client area's top-left, logical pixels
};

// Written from the rule by hand: a move puts the frame's edge on the work area's edge, or as
// close inside it as a whole logical pixel allows at the scale.
// clang-format off
const FitCase kCases[] = {
    {"fits at its designed place",
     kFrame, {0, 0, 1920, 1040}, {{0, 0}, 1}, {64, 102}},
    {"fits exactly, the frame on every edge of the work area",
     kFrame, {60, 72, 689, 703}, {{0, 0}, 1}, {64, 102}},
    {"the work area one pixel higher: up by one",
     kFrame, {60, 71, 689, 703}, {{0, 0}, 1}, {64, 101}},
    {"the work area one pixel further left: left by one",
     kFrame, {59, 72, 689, 703}, {{0, 0}, 1}, {63, 102}},
    {"one pixel shorter than the window: its top on the work area's",
     kFrame, {60, 72, 689, 702}, {{0, 0}, 1}, {64, 102}},
    {"1366 x 768 with a taskbar of 40: up above the taskbar",
     kFrame, {0, 0, 1366, 728}, {{0, 0}, 1}, {64, 55}},
    {"right edge past the work area: left",
     kFrame, {0, 0, 700, 1000}, {{0, 0}, 1}, {15, 102}},
    {"a panel at the top: down below it",
     kFrame, {0, 120, 1920, 960}, {{0, 0}, 1}, {64, 150}},
    {"a panel at the left: right of it",
     kFrame, {100, 0, 1820, 1080}, {{0, 0}, 1}, {104, 102}},
    {"1280 x 720 with a taskbar, taller than the work area: title bar at its top",
     kFrame, {0, 0, 1280, 680}, {{0, 0}, 1}, {64, 30}},
    {"wider than the work area: left border inside",
     kFrame, {0, 0, 600, 1024}, {{0, 0}, 1}, {4, 102}},
    {"larger both ways: top-left corner inside",
     kFrame, {0, 0, 600, 600}, {{0, 0}, 1}, {4, 30}},
    // 681 x 669 are 1022 x 1004 device pixels at 150 %; 102 is 153.
    {"150 %, 1920 x 1080, taskbar of 60, no frame known: up",
     kNoFrame, {0, 0, 1920, 1020}, {{0, 0}, 1.5}, {64, 10}},
    {"150 %, 1920 x 1080, taskbar of 60, with a frame: title bar at the top",
     kFrameAt150, {0, 0, 1920, 1020}, {{0, 0}, 1.5}, {64, 30}},
    {"125 %, 1920 x 1080, taskbar of 50: fits",
     kFrame, {0, 0, 1920, 1030}, {{0, 0}, 1.25}, {64, 102}},
    {"175 %, 2560 x 1440, taskbar of 70: fits",
     kFrameAt150, {0, 0, 2560, 1370}, {{0, 0}, 1.75}, {64, 102}},
    {"200 %, 3840 x 2160, taskbar of 80: fits",
     kFrameAt150, {0, 0, 3840, 2080}, {{0, 0}, 2}, {64, 102}},
    {"a second screen at 1920, 0 at 150 %, the window there: into its work area",
     kFrameAt150, {1920, 0, 1920, 1020}, {{1920, 0}, 1.5}, {1924, 30}},
    {"a second screen above and left of the first, at 125 %: up and left into it",
     kFrame, {-1600, -1000, 1600, 960}, {{-1600, -1000}, 1.25}, {-1004, -904}},
};
// clang-format on

// Qt's own mapping of a logical coordinate on the screen to device pixels.
int Device(int logical, int origin, qreal factor) {
  return origin + qRound((logical - origin) * factor);
}

// The window's frame in device pixels with its client area's top-left at `client`.
QRect DeviceFrame(const FitCase& c, QPoint client) {
  const qreal f = c.screen.factor;
  const QRect inside(QPoint(Device(client.x(), c.screen.origin.x(), f),
                            Device(client.y(), c.screen.origin.y(), f)),
                     kDesigned.size() * f);
  return inside.marginsAdded(c.frame);
}

TEST(WorkAreaFit, PlacesTheWindowByTheRule) {
  for (const FitCase& c : kCases) {
    EXPECT_EQ(FittedClientPosition(kDesigned, c.frame, c.workArea, c.screen), c.expected) << c.what;
  }
}

// Along one axis of the device frame: is it inside the work area, where the window fits along
// it, or is its start edge (top, left) inside, where it does not.
bool InsideAlong(int frameStart, int frameEnd, int workStart, int workEnd, bool fits) {
  return frameStart >= workStart && (!fits || frameEnd <= workEnd);
}

int TowardsZero(int from, int to) {
  return from < to ? 1 : from > to ? -1 : 0;
}

// Whatever the case, in device pixels: the window inside the work area where it can be, else
// its top and left edges inside; and the move the least: one logical pixel less of it, or for a
// window larger than the work area one further up or left, would not be inside.
TEST(WorkAreaFit, TheWindowEndsInsideTheWorkAreaByTheLeastMove) {
  for (const FitCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const QRect& work = c.workArea;
    const QPoint place = FittedClientPosition(kDesigned, c.frame, work, c.screen);
    const QRect frame = DeviceFrame(c, place);
    const bool fitsAcross = frame.width() <= work.width();
    const bool fitsDown = frame.height() <= work.height();
    const auto insideAcross = [&](const QRect& r) {
      return InsideAlong(r.left(), r.right(), work.left(), work.right(), fitsAcross);
    };
    const auto insideDown = [&](const QRect& r) {
      return InsideAlong(r.top(), r.bottom(), work.top(), work.bottom(), fitsDown);
    };
    EXPECT_TRUE(insideAcross(frame)) << "across, at " << place.x();
    EXPECT_TRUE(insideDown(frame)) << "down, at " << place.y();
    const int lessAcross = fitsAcross ? TowardsZero(place.x(), kDesigned.x()) : -1;
    const int lessDown = fitsDown ? TowardsZero(place.y(), kDesigned.y()) : -1;
    if (lessAcross != 0) {
      EXPECT_FALSE(insideAcross(DeviceFrame(c, place + QPoint(lessAcross, 0))))
          << "across, " << place.x() + lessAcross << " would do";
    }
    if (lessDown != 0) {
      EXPECT_FALSE(insideDown(DeviceFrame(c, place + QPoint(0, lessDown))))
          << "down, " << place.y() + lessDown << " would do";
    }
  }
}

// A window of the design's 681 x 669 pixels with a frame: the start-up zoom is the largest
// eighth from 1 down to 1/2 at which the whole window fits, and a player may zoom up to the
// largest step that fits. Written from the rule by hand; the window with its frame is
// round(681 z) + 8 by round(669 z) + 34 device pixels (64 + 12 by 51 at 150 %).
struct ZoomCase {
  const char* what;
  QMargins frame;
  QSize workArea;
  qreal desktop;
  qreal startUp;
  qreal largest;
};

// clang-format off
const ZoomCase kZoomCases[] = {
    {"1920 x 1080 at 100 %, no taskbar", kFrame, {1920, 1080}, 1, 1, 1.5},
    {"fits exactly at 100 %", kFrame, {689, 703}, 1, 1, 1},
    {"one pixel too short at 100 %: seven eighths", kFrame, {689, 702}, 1, 0.875, 0.875},
    {"1366 x 768, taskbar of 40", kFrame, {1366, 728}, 1, 1, 1},
    {"1280 x 720, taskbar of 40, a Windows title bar", kFrame, {1280, 680}, 1, 0.875, 0.875},
    {"1280 x 720 with a taller frame", {8, 60, 8, 8}, {1280, 680}, 1, 0.875, 0.875},
    {"1920 x 1080 at 150 %, taskbar of 72: seven eighths",
     kFrameAt150, {1920, 1008}, 1.5, 0.875, 0.875},
    {"1920 x 1080 at 125 %, taskbar of 60", kFrame, {1920, 1020}, 1.25, 1, 1},
    {"2560 x 1440 at 175 %, taskbar of 84", kFrameAt150, {2560, 1356}, 1.75, 1, 1},
    {"3840 x 2160 at 200 %, taskbar of 96", kFrameAt150, {3840, 2064}, 2, 1, 1.5},
    {"3840 x 2160 at 100 %: the largest step", kFrame, {3840, 2120}, 1, 1, 3},
    {"800 x 600: six eighths", kFrame, {800, 560}, 1, 0.75, 0.75},
    {"640 x 480: one half", kFrame, {640, 440}, 1, 0.5, 0.5},
    {"a tiny screen: one half, though even that does not fit", kFrame, {300, 300}, 1, 0.5, 0.5},
};
// clang-format on

TEST(WorkAreaFit, TheWindowStartsAtTheLargestEighthThatFits) {
  for (const ZoomCase& c : kZoomCases) {
    EXPECT_EQ(StartUpZoom(kDesigned.size(), c.frame, QRect(QPoint(0, 0), c.workArea), c.desktop),
              c.startUp)
        << c.what;
  }
}

TEST(WorkAreaFit, APlayerZoomsUpToTheLargestStepThatFits) {
  for (const ZoomCase& c : kZoomCases) {
    EXPECT_EQ(
        LargestFittingZoom(kDesigned.size(), c.frame, QRect(QPoint(0, 0), c.workArea), c.desktop),
        c.largest)
        << c.what;
  }
}

// The steps a browser offers, from half the design's size to three times it.
TEST(WorkAreaFit, ZoomStepsGoThroughTheBrowsersStepsAndStopAtTheLimits) {
  const qreal steps[] = {0.5, 0.625, 0.75, 0.875, 1, 1.25, 1.5, 1.75, 2, 2.5, 3};
  ASSERT_EQ(std::size(steps), kZoomSteps.size());
  for (size_t i = 0; i + 1 < std::size(steps); ++i) {
    EXPECT_EQ(NextZoomStep(steps[i], true, 3), steps[i + 1]) << steps[i];
    EXPECT_EQ(NextZoomStep(steps[i + 1], false, 3), steps[i]) << steps[i + 1];
  }
  EXPECT_EQ(NextZoomStep(3, true, 3), 3);
  EXPECT_EQ(NextZoomStep(0.5, false, 3), 0.5);
  // No larger than the largest that fits; a zoom above it (the window moved to a smaller
  // screen) still steps down.
  EXPECT_EQ(NextZoomStep(1.5, true, 1.5), 1.5);
  EXPECT_EQ(NextZoomStep(1, true, 0.875), 1);
  EXPECT_EQ(NextZoomStep(2, false, 0.875), 1.75);
}

TEST(WorkAreaFit, Ctrl0GoesBackToTheStartUpZoomNoLargerThanFits) {
  EXPECT_EQ(ZoomAfter(ZoomKey::Reset, 2, 1, 3), 1);
  EXPECT_EQ(ZoomAfter(ZoomKey::Reset, 0.5, 0.875, 3), 0.875);
  EXPECT_EQ(ZoomAfter(ZoomKey::Reset, 0.5, 1, 0.75), 0.75);  // moved to a smaller screen
  EXPECT_EQ(ZoomAfter(ZoomKey::In, 1, 1, 3), 1.25);
  EXPECT_EQ(ZoomAfter(ZoomKey::Out, 1, 1, 3), 0.875);
}

// A zoom keeps the client area's top-left corner where the whole window still fits, and moves it
// by the least otherwise: in logical pixels, whose device pixels (at 125 %) must still put the
// frame inside. Written by hand, with the frame of 4, 30, 4, 4 device pixels.
TEST(WorkAreaFit, AZoomKeepsTheTopLeftCornerOrMovesTheLeast) {
  const struct {
    const char* what;
    QRect before;  // logical pixels
    qreal zoom;
    QRect workArea;  // device pixels
    qreal desktop;
    QRect after;
  } cases[] = {
      // clang-format off
      {"up to 125 %, still fits",
       {64, 102, 681, 669}, 1.25, {0, 0, 1920, 1040}, 1, {64, 102, 851, 836}},
      {"up to 150 %: up by the least",
       {64, 102, 851, 836}, 1.5, {0, 0, 1920, 1040}, 1, {64, 32, 1022, 1004}},
      {"near the right edge: left by the least",
       {1100, 102, 681, 669}, 1.25, {0, 0, 1920, 1040}, 1, {1065, 102, 851, 836}},
      {"down again: the corner stays",
       {64, 32, 1022, 1004}, 1, {0, 0, 1920, 1040}, 1, {64, 32, 681, 669}},
      {"at 125 %, down to 87.5 %: the corner stays",
       {82, 33, 681, 669}, 0.875, {0, 0, 2560, 1400}, 1.25, {82, 33, 596, 585}},
      // 851 logical pixels are 1064 device pixels: the client area's left edge may be at device
      // pixel 1492 at most, which logical 1193 reaches (1491) and 1194 passes (1493).
      {"at 125 %, up to 125 % near the right edge: left to the last logical pixel inside",
       {1400, 33, 681, 669}, 1.25, {0, 0, 2560, 1400}, 1.25, {1193, 33, 851, 836}},
      {"below the design's size",
       {64, 102, 681, 669}, 0.75, {0, 0, 1280, 680}, 1, {64, 102, 511, 502}},
      // clang-format on
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        PlaceAfterZoom(c.before, kDesigned.size(), c.zoom, kFrame, c.workArea, {{0, 0}, c.desktop}),
        c.after)
        << c.what;
  }
}

// The window at any size, by the player's resize or maximise: the design at the largest zoom
// that fits inside the client area, in its proportions, and what is left over split evenly on
// both sides; the zoom a key asked for where the window is of its size; never below half.
TEST(WorkAreaFit, TheDesignFillsAClientAreaOfAnySize) {
  const struct {
    const char* what;
    QSize client;
    qreal requested;
    qreal zoom;
    QPoint offset;
  } cases[] = {
      {"the design's size", {681, 669}, 1, 1, {0, 0}},
      {"the design at 125 %, as a key asked", {851, 836}, 1.25, 1.25, {0, 0}},
      {"the same size by a resize", {851, 836}, 1, 836.0 / 669, {0, 0}},
      {"wider: as tall, margins left and right", {1000, 669}, 1, 1, {159, 0}},
      {"taller: as wide, margins above and below, the odd pixel below", {681, 900}, 1, 1, {0, 115}},
      {"twice as wide and more than twice as tall", {1362, 1500}, 1, 2, {0, 81}},
      {"maximised on 1920 x 1040", {1920, 1040}, 1, 1040.0 / 669, {430, 0}},
      {"smaller than half: half, from the top-left corner", {300, 300}, 1, 0.5, {0, 0}},
  };
  for (const auto& c : cases) {
    const DesignPlace place = FitDesign(c.client, kDesigned.size(), c.requested);
    EXPECT_DOUBLE_EQ(place.zoom, c.zoom) << c.what;
    EXPECT_EQ(place.offset, c.offset) << c.what;
    // Inside the client area wherever it can be.
    if (c.zoom > kSmallestZoom) {
      EXPECT_TRUE(QRect(QPoint(0, 0), c.client)
                      .contains(QRect(place.offset, DesignSizeAt(kDesigned.size(), place.zoom))))
          << c.what;
    }
  }
}

// The window itself on a screen too small for its designed place: Load moves it, with the
// frame that the offscreen platform draws (2 pixels all round), before it is shown.
class WindowFitTest : public ::testing::Test {
 protected:
  ~WindowFitTest() override { EXPECT_TRUE(SetTestScreen(kTestScreen)); }
};

TEST_F(WindowFitTest, LoadMovesTheWindowIntoASmallScreen) {
  ASSERT_TRUE(SetTestScreen({1366, 728}));
  MainWindow window([] {}, FollowStandIn());
  window.Load();
  EXPECT_EQ(window.geometry(), QRect(QPoint(64, 728 - 2 - kDesigned.height()), kDesigned.size()));
  window.show();
  EXPECT_EQ(window.frameGeometry().bottom(), 727);
}

// With the offscreen platform's frame of 2 pixels all round, 669 + 4 pixels do not fit 600:
// the window opens at seven eighths, 596 x 585, at its designed place times seven eighths.
TEST_F(WindowFitTest, LoadZoomsTheWindowOutUntilItFitsASmallScreen) {
  ASSERT_TRUE(SetTestScreen({1024, 600}));
  MainWindow window([] {}, FollowStandIn());
  window.Load();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowHandle()->handle()->geometry(), QRect(56, 13, 596, 585));
  EXPECT_EQ(window.frameGeometry().bottom(), 599);
  EXPECT_EQ(window.grab().size(), QSize(596, 585));
}

TEST_F(WindowFitTest, LoadLeavesTheWindowAtItsPlaceWhereItFits) {
  MainWindow window([] {}, FollowStandIn());
  window.Load();
  EXPECT_EQ(window.geometry(), kDesigned);
}

}  // namespace
}  // namespace minaseria::testing_window
