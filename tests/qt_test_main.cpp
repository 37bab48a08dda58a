// The one start of every Qt test executable. The tests run on Qt's offscreen platform at 96
// dots per inch, at a device pixel ratio of 1 or the one given as --scale=N, on a screen of
// 1280 x 1024 logical pixels, in the C.UTF-8 locale and Qt's own style and palette, so that they
// need no display and see the same pixels on every machine. Whatever the caller exported for
// these is overridden: a desktop's scale factor, platform, style or language must not change
// what a test sees. A field's caret does not blink.
#include "qt_test_main.h"

#include <gtest/gtest.h>

#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "thread_ending.h"

namespace minaseria {
namespace {

qreal scale = 1;

constexpr char kScaleArgument[] = "--scale=";
constexpr qreal kLargestScale = 4;
// Desktops offer their scales in steps of a quarter: 125 %, 150 %, 175 %.
constexpr qreal kScaleSteps = 4;

bool IsOfferedScale(qreal value) {
  return value >= 1 && value <= kLargestScale &&
         std::floor(value * kScaleSteps) == value * kScaleSteps;
}

// Removes --scale=N from the arguments; false when N is not a scale from 1 to 4 in quarters.
bool TakeScaleArgument(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kScaleArgument, sizeof kScaleArgument - 1) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    bool isNumber = false;
    scale = QByteArray(argv[i] + sizeof kScaleArgument - 1).toDouble(&isNumber);
    if (!isNumber || !IsOfferedScale(scale)) return false;
  }
  argc = kept;
  argv[argc] = nullptr;
  return true;
}

// Variables with which a desktop tells Qt how to scale, draw and speak.
constexpr const char* kCallerSettings[] = {
    "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",   "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_USE_PHYSICAL_DPI",     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_DEVICE_PIXEL_RATIO",
    "QT_QPA_PLATFORMTHEME",    "QT_STYLE_OVERRIDE",           "LANGUAGE",
};

void SetTheScreen() {
  for (const char* name : kCallerSettings) qunsetenv(name);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("LANG", "C.UTF-8");
}

}  // namespace

qreal TestScale() {
  return scale;
}

// The screen is set through the platform's configuration function rather than its
// configuration file, whose path could not hold the colon of a Windows drive letter.
bool SetTestScreen(QSize logical) {
  const QJsonObject screen{{"name", ""},
                           {"x", 0},
                           {"y", 0},
                           {"width", qRound(logical.width() * scale)},
                           {"height", qRound(logical.height() * scale)},
                           {"logicalDpi", 96},
                           {"logicalBaseDpi", 96},
                           {"dpr", 1}};
  QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
  using Configure = void (*)(const QJsonObject&, QPlatformNativeInterface*);
  auto configure =
      reinterpret_cast<Configure>(platform->nativeResourceForIntegration("setConfiguration"));
  if (configure == nullptr) return false;
  configure(QJsonObject{{"screens", QJsonArray{screen}}}, platform);
  QWindowSystemInterface::flushWindowSystemEvents();
  return QGuiApplication::primaryScreen()->geometry().size() == logical;
}

}  // namespace minaseria

int main(int argc, char** argv) {
  if (!minaseria::TakeScaleArgument(argc, argv)) {
    std::fprintf(stderr, "usage: %s [--scale=1..4, in quarters] [Google Test flags]\n", argv[0]);
    return 2;
  }
  minaseria::AwaitTheBusThreadAtExit();
  minaseria::SetTheScreen();
  QApplication app(argc, argv);
  // A field's caret shows steadily instead of blinking, so that what a grab shows does not
  // depend on how long the test took to get there.
  QApplication::setCursorFlashTime(0);
  const minaseria::ThreadPoolEnding poolEnding;
  if (!minaseria::SetTestScreen(minaseria::kTestScreen)) {
    std::fprintf(stderr, "%s: the offscreen platform did not take the test screen\n", argv[0]);
    return 2;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
