// The window as a player sees it, pixel for pixel, in the states a game passes through: each
// grab of the whole window must equal its recorded picture in tests/goldens/<scale>x/. These
// pictures are the contract of how the window looks; change them only on purpose:
//
//   MINASERIA_UPDATE_GOLDENS=1 build/default/tests/window_scaled_tests --gtest_filter='*Golden*'
//
// and once more with --scale=2 for the pictures in tests/goldens/2x.
//
// A mismatch leaves the grab and a picture of the differing pixels in the working directory.
#include <QDir>

#include "puzzle_book.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

const Problem& ProblemOne() {
  return *PuzzleBook::Find(1);
}

class WindowGoldenTest : public WindowTest {
 protected:
  // The clock is held still between steps, so that no tick of the real timer lands in a grab
  // however slow the machine; ticks come only from Tick().
  void HoldClock() { window.Timer1().stop(); }
  void Step(const std::function<void()>& step) {
    step();
    HoldClock();
  }
  void Place(int cell) {
    ClickPalette(ProblemOne().solution[cell] - 1);
    ClickCell(cell);
  }

  static QString GoldenDir() {
    const int scale = qRound(qApp->devicePixelRatio());
    return QStringLiteral(MINASERIA_GOLDEN_DIR "/%1x").arg(scale);
  }

  // Compares the window with the golden picture `name`, or records it when asked to.
  void ExpectGolden(const char* name) {
    const QImage shot = Grab();
    const QString path = GoldenDir() + QStringLiteral("/%1.png").arg(QLatin1String(name));
    if (qEnvironmentVariableIsSet("MINASERIA_UPDATE_GOLDENS")) {
      QDir().mkpath(GoldenDir());
      ASSERT_TRUE(shot.save(path, "PNG", 0)) << path.toStdString();  // 0: smallest file
      return;
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "no golden picture " << path.toStdString();
    ASSERT_EQ(shot.size(), golden.size()) << name;
    QImage difference(shot.size(), QImage::Format_RGB32);
    difference.fill(Qt::white);
    int differing = 0;
    QRect bounds;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) == golden.pixel(x, y)) continue;
        ++differing;
        bounds |= QRect(x, y, 1, 1);
        difference.setPixel(x, y, qRgb(255, 0, 0));
      }
    }
    if (differing != 0) {
      const QString stem = QStringLiteral("golden-%1x-%2")
                               .arg(qRound(qApp->devicePixelRatio()))
                               .arg(QLatin1String(name));
      shot.save(stem + QStringLiteral("-actual.png"));
      difference.save(stem + QStringLiteral("-difference.png"));
    }
    EXPECT_EQ(differing, 0) << name << ": pixels differ within x " << bounds.left() << "-"
                            << bounds.right() << ", y " << bounds.top() << "-" << bounds.bottom();
  }
};

// One game from start-up to both endings and on to problem 2, grabbed at every stage.
TEST_F(WindowGoldenTest, AGameLooksAsRecorded) {
  ExpectGolden("01-start-up");

  Step([&] { Click(kSetProblemButton); });
  ExpectGolden("02-problem-1-set");

  Step([&] { ClickPalette(3); });
  ExpectGolden("03-tile-chosen");

  ASSERT_EQ(ProblemOne().givens[4], 0);
  ASSERT_EQ(ProblemOne().solution[4], 4);
  Step([&] { ClickCell(4); });
  ExpectGolden("04-placement");

  Step([&] { ClickCell(0); });  // solution 8, tile 4 chosen
  ExpectGolden("05-miss");

  Step([&] { Click(kAnswerButton); });
  ExpectGolden("06-answer-shown");

  Step([&] {
    Click(kAnswerButton);
    Tick(207);
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (Screen().cells[cell].colour == kEmptyColour) Place(cell);
    }
  });
  ExpectGolden("07-problem-1-solved");

  Step([&] {
    Click(kSetProblemButton);
    Tick(12);
    for (int miss = 0; miss < 10; ++miss) ClickCell(10);  // a given cell: always a miss
  });
  ExpectGolden("08-ten-misses");

  Step([&] {
    ClickPalette(6);  // 成 of tile set 1
    TypeProblemNumber("2");
    Click(kSetProblemButton);
  });
  ExpectGolden("09-problem-2-set-indicator-from-problem-1");
}

}  // namespace
}  // namespace minaseria::testing_window
