// The window as a player sees it, pixel for pixel, in the states a game passes through: each
// grab of the whole window must equal its recorded picture in tests/goldens/<scale>x/. These
// pictures are the contract of how the window looks; change them only on purpose:
//
//   MINASERIA_UPDATE_GOLDENS=1 build/default/tests/window_scaled_tests --gtest_filter='*Golden*'
//
// and once more with --scale=2 and --scale=1.5 for the pictures in tests/goldens/2x and 1.5x.
// At a scale that is not a whole number (1.5x) only the board and the palette are recorded,
// each on its own: the program draws them itself and must keep every cell edge and block line
// on whole device pixels; the texts, fields and buttons are Qt's, which the whole scales check.
//
// A mismatch leaves the grab and a picture of the differing pixels in the working directory.
#include <QDir>
#include <utility>
#include <vector>

#include "puzzle_book.h"
#include "qt_test_main.h"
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
  void HoldClock() { Timer1().stop(); }
  void Step(const std::function<void()>& step) {
    step();
    HoldClock();
  }
  void Place(int cell) {
    ClickPalette(ProblemOne().solution[cell] - 1);
    ClickCell(cell);
  }

  // "1x", "2x", "1.5x": how the pictures' folders name the scale.
  static QString ScaleName() { return QString::number(TestScale()) + QLatin1Char('x'); }
  static QString GoldenDir() { return QStringLiteral(MINASERIA_GOLDEN_DIR "/") + ScaleName(); }

  // What is compared at this scale, each with the name its picture's file ends in: the whole
  // window, or at a fractional scale the board and the palette, cut out of the grab along the
  // device pixels they cover.
  static std::vector<std::pair<QString, QImage>> Pictures(const QImage& shot) {
    const qreal scale = TestScale();
    if (scale == static_cast<int>(scale)) return {{QString(), shot}};
    const auto cut = [&](const QRect& logical) {
      return shot.copy(QRectF(QPointF(logical.topLeft()) * scale, QSizeF(logical.size()) * scale)
                           .toAlignedRect());
    };
    return {{QStringLiteral("-board"), cut(BoardPx())},
            {QStringLiteral("-palette"), cut(PaletteRowPx())}};
  }

  // Compares the window with the golden pictures of `name`, or records them when asked to.
  void ExpectGolden(const char* name) {
    for (const auto& [part, picture] : Pictures(Grab())) {
      ExpectPicture(QLatin1String(name) + part, picture);
    }
  }

  void ExpectPicture(const QString& name, const QImage& shot) {
    const std::string what = name.toStdString();
    const QString path = GoldenDir() + QStringLiteral("/%1.png").arg(name);
    if (qEnvironmentVariableIsSet("MINASERIA_UPDATE_GOLDENS")) {
      QDir().mkpath(GoldenDir());
      ASSERT_TRUE(shot.save(path, "PNG", 0)) << path.toStdString();  // 0: smallest file
      return;
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "no golden picture " << path.toStdString();
    ASSERT_EQ(shot.size(), golden.size()) << what;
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
      const QString stem = QStringLiteral("golden-%1-%2").arg(ScaleName(), name);
      shot.save(stem + QStringLiteral("-actual.png"));
      difference.save(stem + QStringLiteral("-difference.png"));
    }
    EXPECT_EQ(differing, 0) << what << ": pixels differ within x " << bounds.left() << "-"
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
