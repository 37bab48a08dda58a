// The game played through the window: clicks delivered at window positions, the clock through
// the timer's own signal.
#include <QPushButton>
#include <QSignalSpy>

#include "paint_counter.h"
#include "puzzle_book.h"
#include "text_label.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

class WindowEventsTest : public WindowTest {
 protected:
  QString Message() { return Element<TextLabel>("Label3")->Text(); }
  // What the window shows of a box: its 40 x 40 picture area.
  QImage TileArea(const QImage& shot, const QRect& box) {
    return shot.copy(box.x(), box.y(), 40, 40);
  }
};

TEST_F(WindowEventsTest, StartUpOverlaysTakeEveryClick) {
  const ScreenState before = Screen();
  for (int cell = 0; cell < kCellCount; ++cell) ClickCell(cell);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(FieldText("Text2"), "");
  EXPECT_FALSE(Timer1().isActive());
  EXPECT_EQ(FieldText("Text3"), "-1:-1:-1");
}

TEST_F(WindowEventsTest, CellsAnswerAfterSetProblemAndNotUnderTheAnswer) {
  Click(kSetProblemButton);
  EXPECT_EQ(Message(), QString::fromUtf8(kSetProblemMessage));
  EXPECT_EQ(FieldText("Text3"), " 0: 0: 0");
  const QImage board = Grab();
  EXPECT_EQ(board.pixelColor(CellPx(0).center()), FromColour(kEmptyColour));      // empty: grey
  EXPECT_EQ(board.pixelColor(BlockLinePx(0).center()), FromColour(kLineColour));  // vertical
  EXPECT_EQ(board.pixelColor(BlockLinePx(6).center()), FromColour(kLineColour));  // horizontal
  // Cell 10 holds the given tile 4: it shows exactly what palette tile 3 shows.
  EXPECT_EQ(TileArea(board, CellPx(10)), TileArea(board, PalettePx(3)));

  ClickCell(0);  // the indicator matches no tile yet: a miss
  EXPECT_EQ(FieldText("Text2"), "1");
  EXPECT_EQ(beeps, 1);

  Click(kAnswerButton);
  const QImage answer = Grab();
  // Cell 0's solution is tile 8: the overlay shows palette tile 7 over the grey cell.
  EXPECT_EQ(TileArea(answer, CellPx(0)), TileArea(answer, PalettePx(7)));
  for (int cell : {0, 1, 40, 80}) ClickCell(cell);
  EXPECT_EQ(FieldText("Text2"), "1");
  EXPECT_EQ(beeps, 1);

  Click(kAnswerButton);
  EXPECT_EQ(Grab().pixelColor(CellPx(0).center()), FromColour(kEmptyColour));
  ClickCell(0);
  EXPECT_EQ(FieldText("Text2"), "2");
  EXPECT_EQ(beeps, 2);
}

TEST_F(WindowEventsTest, PaletteClickSelectsButAPressReleasedOutsideDoesNot) {
  Click(kSetProblemButton);
  const PictureBox indicator = Screen().palette[kIndicatorIndex];
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, PalettePx(4).center());
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, PalettePx(5).center());
  EXPECT_EQ(Screen().palette[kIndicatorIndex], indicator);
  EXPECT_EQ(window.Game().SelectedIndex(), 4);
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, PalettePx(2).center());
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 600));
  EXPECT_EQ(Screen().palette[kIndicatorIndex], indicator);
  EXPECT_EQ(Grab().pixelColor(PalettePx(9).center()), FromColour(kIndicatorColour));

  // A press with another button counts as a press; only the primary button clicks.
  QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, PalettePx(6).center());
  EXPECT_EQ(window.Game().SelectedIndex(), 6);
  EXPECT_EQ(Screen().palette[kIndicatorIndex], indicator);

  ClickPalette(3);
  EXPECT_EQ(Screen().palette[kIndicatorIndex], Screen().palette[3]);
  const QImage shot = Grab();
  EXPECT_EQ(shot.pixelColor(PalettePx(9).left() + 20, PalettePx(9).bottom()), FromBgr(0x00008000));
  EXPECT_EQ(TileArea(shot, PalettePx(9)), TileArea(shot, PalettePx(3)));

  // Clicking the indicator selects it: the next placement uses its own colour and picture.
  ClickPalette(9);
  EXPECT_EQ(window.Game().SelectedIndex(), 9);
  const Problem& problem = *PuzzleBook::Find(1);
  int cell = 0;
  while (problem.givens[cell] != 0 || problem.solution[cell] != 4) ++cell;
  ClickCell(cell);
  EXPECT_EQ(Screen().cells[cell], Screen().palette[3]);
  EXPECT_EQ(TileArea(Grab(), CellPx(cell)), TileArea(Grab(), PalettePx(3)));
  EXPECT_EQ(beeps, 0);
}

TEST_F(WindowEventsTest, TenthMissStopsTheAttempt) {
  Click(kSetProblemButton);
  ASSERT_TRUE(Timer1().isActive());
  for (int miss = 1; miss <= 10; ++miss) {
    ClickCell(0);
    EXPECT_EQ(FieldText("Text2"), QString::number(miss));
  }
  EXPECT_EQ(beeps, 10);
  EXPECT_EQ(Message(), QString::fromUtf8("お手つきを１０回したのでやり直しです。"));
  EXPECT_FALSE(Timer1().isActive());
  EXPECT_EQ(FieldText("Text3"), "");
  ClickCell(0);
  EXPECT_EQ(beeps, 10);
  EXPECT_EQ(FieldText("Text2"), "10");
  EXPECT_EQ(FieldText("Text3"), " 0: 0: 0");

  Click(kSetProblemButton);  // a fresh attempt
  EXPECT_TRUE(Timer1().isActive());
  EXPECT_EQ(FieldText("Text2"), "0");
}

TEST_F(WindowEventsTest, TheClockTicksThroughTheTimer) {
  EXPECT_FALSE(Timer1().isActive());  // start-up stopped it before the first tick
  Click(kSetProblemButton);
  EXPECT_TRUE(Timer1().isActive());
  EXPECT_EQ(Timer1().interval(), 1000);
  Tick(75);
  EXPECT_EQ(FieldText("Text3"), " 0: 1: 15");
  Click(kSetProblemButton);
  EXPECT_EQ(FieldText("Text3"), " 0: 0: 0");
  Tick();
  EXPECT_EQ(FieldText("Text3"), " 0: 0: 1");
}

// Setting the same interval again starts the period afresh: the next tick is a whole second
// after the click, not what was left of the running second. The margins are wide: only a stall
// of most of a second between the click and the look at the timer could upset it.
TEST_F(WindowEventsTest, SetProblemRestartsThePeriod) {
  Click(kSetProblemButton);
  // Polled rather than slept, so a slow machine cannot overshoot into the next period.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Timer1().remainingTime() <= 300; }, 5000));
  Click(kSetProblemButton);
  EXPECT_GT(Timer1().remainingTime(), 300);
}

TEST_F(WindowEventsTest, ProblemButtonsAndTypedNumbers) {
  Click(kUpButton);
  EXPECT_EQ(FieldText("Text1"), "2");
  Click(kDownButton);
  Click(kDownButton);
  EXPECT_EQ(FieldText("Text1"), "1");

  SetProblem("2");
  EXPECT_EQ(Screen().problemText, "2");
  const Problem& problem = *PuzzleBook::Find(2);
  EXPECT_EQ(Screen().cells[0], Screen().palette[problem.givens[0] - 1]);
  EXPECT_EQ(Screen().palette[0].picture, TileImage::Tile(2, 0));

  // Typing alone does nothing; the field is read when a button is clicked.
  TypeProblemNumber("3");
  EXPECT_EQ(Screen().cells[0], Screen().palette[problem.givens[0] - 1]);
  Click(kSetProblemButton);
  EXPECT_EQ(FieldText("Text2"), "0");
  EXPECT_EQ(Screen().cells[0], Screen().palette[problem.givens[0] - 1]);  // board unchanged
}

// After an operation only what changed is drawn again: the box of a placed tile and of each cell
// whose notes it rubbed out, the indicator after a palette click, the time field on a tick, the
// cell of a note. Counted per widget with every repaint delivered, so the figures do not depend
// on timing. A text field is not opaque (its frame has rounded corners), so what lies beneath
// it repaints with it, within its rectangle; nothing else may repaint.
TEST_F(WindowEventsTest, AnOperationRepaintsOnlyWhatChanged) {
  Click(kSetProblemButton);
  PaintCounter counter(&window);
  // `changed` is the area, in window coordinates, that the operation must repaint.
  const auto expectOnly = [&](const QRegion& changed, const char* what) {
    QRegion painted;
    for (const QWidget* widget : counter.Painted()) painted += counter.RegionFor(widget);
    EXPECT_EQ(painted, changed) << what;
  };

  counter.PaintsDuring([this] { Tick(); });
  expectOnly(Element("Text3")->geometry(), "tick");

  const Problem& problem = *PuzzleBook::Find(1);
  int cell = 0;
  while (problem.givens[cell] != 0) ++cell;
  ClickPalette(8);  // the pointer leaves the button it clicked, which then repaints
  counter.PaintsDuring([&] { ClickPalette(problem.solution[cell] - 1); });
  expectOnly(PalettePx(9), "palette click");
  // A first click on the board takes the keyboard from the button, which repaints without its
  // focus; a click on a block line does nothing else.
  ClickAt(BlockLinePx(4).center());

  counter.PaintsDuring([&] { ClickCell(cell); });
  expectOnly(CellPx(cell), "placement");
  EXPECT_EQ(counter.Total(), 1);

  // A note repaints its cell. 少 placed in cell 1 then rubs its notes out of cell 2 (the row),
  // cell 18 (the block) and cell 28 (the column), which repaint with it; cell 40, in none of
  // them, keeps its note, and cell 3 keeps its note of 年.
  ASSERT_EQ(cell, 0);
  ASSERT_EQ(problem.solution[1], 1);
  const auto rightClick = [this](int at) {
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, CellPx(at).center());
  };
  ClickPalette(0);
  for (int noted : {2, 18, 28, 40}) {
    counter.PaintsDuring([&] { rightClick(noted); });
    expectOnly(CellPx(noted), "a note");
    EXPECT_EQ(counter.Total(), 1);
  }
  ClickPalette(1);
  rightClick(3);
  ClickPalette(0);
  counter.PaintsDuring([&] { ClickCell(1); });
  expectOnly(QRegion(CellPx(1)) + CellPx(2) + CellPx(18) + CellPx(28), "a placement");
  EXPECT_TRUE(Screen().notes[40].Has(1));
  EXPECT_TRUE(Screen().notes[3].Has(2));
}

}  // namespace
}  // namespace minaseria::testing_window
