// Runs the window tests on Qt's offscreen platform at 96 dots per inch, so that they need no
// display and see the same pixels on every machine. WINDOW_TEST_SCALE, when defined, is the
// device pixel ratio of the screen.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
#ifdef WINDOW_TEST_SCALE
  qputenv("QT_SCALE_FACTOR", WINDOW_TEST_SCALE);
#endif
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
