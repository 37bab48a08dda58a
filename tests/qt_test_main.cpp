// The one start of every Qt test executable. The tests run on Qt's offscreen platform at 96
// dots per inch, at a device pixel ratio of 1 or the one given as --scale=N, in the C.UTF-8
// locale and Qt's own style and palette, so that they need no display and see the same pixels
// on every machine. Whatever the caller exported for these is overridden: a desktop's scale
// factor, platform, style or language must not change what a test sees.
#include "qt_test_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstring>

namespace minaseria {
namespace {

int scale = 1;

constexpr char kScaleArgument[] = "--scale=";
constexpr int kLargestScale = 4;

// Removes --scale=N from the arguments; false when N is not a whole number from 1 up.
bool TakeScaleArgument(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kScaleArgument, sizeof kScaleArgument - 1) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    bool isNumber = false;
    scale = QByteArray(argv[i] + sizeof kScaleArgument - 1).toInt(&isNumber);
    if (!isNumber || scale < 1 || scale > kLargestScale) return false;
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

int TestScale() {
  return scale;
}

}  // namespace minaseria

int main(int argc, char** argv) {
  if (!minaseria::TakeScaleArgument(argc, argv)) {
    std::fprintf(stderr, "usage: %s [--scale=1..4] [Google Test flags]\n", argv[0]);
    return 2;
  }
  minaseria::SetTheScreen();
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
