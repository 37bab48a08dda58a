// Notes written and rubbed out through the window, by the right button, a long press of a finger,
// the keys and a screen reader's action: each must call the one note operation of the game, on
// the cell it went to, and do nothing else, so each test drives a second game with the
// operations it expects and compares the whole screen after every move.
#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>

#include "board_widget.h"
#include "puzzle_book.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

// A touch screen that the tests' touches come from.
QPointingDevice* TouchScreen() {
  static QPointingDevice* const device =
      QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
  return device;
}

class WindowNotesTest : public WindowTest {
 protected:
  WindowNotesTest() : reference([this] { ++referenceBeeps; }) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    reference.StartUp();
    Click(kSetProblemButton);
    reference.SetProblem();
  }

  void ChooseTile(int index) {
    ClickPalette(index);
    reference.PressPaletteTile(index);
    reference.ClickPaletteTile(index);
  }
  void ExpectSameAsReference(const std::string& what) {
    EXPECT_EQ(Screen(), reference.Screen()) << what;
    EXPECT_EQ(beeps, referenceBeeps) << what;
  }
  void Press(Qt::MouseButton button, QPoint at) {
    QTest::mousePress(window.windowHandle(), button, Qt::NoModifier, at);
  }
  void Release(Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(window.windowHandle(), button, Qt::NoModifier, at);
  }
  void RightClick(QPoint at) {
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
  }

  void TouchDown(QPoint at) {
    QTest::touchEvent(window.windowHandle(), TouchScreen()).press(0, at);
  }
  void TouchMove(QPoint at) { QTest::touchEvent(window.windowHandle(), TouchScreen()).move(0, at); }
  void TouchUp(QPoint at) {
    QTest::touchEvent(window.windowHandle(), TouchScreen()).release(0, at);
  }
  void Tap(QPoint at) {
    TouchDown(at);
    TouchUp(at);
  }
  // A finger held on `cell` until its note shows `noted`, then lifted.
  void LongPress(int cell, int tile, bool noted) {
    TouchDown(CellPx(cell).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Screen().notes[cell].Has(tile) == noted; }))
        << "no long press on cell " << cell;
    TouchUp(CellPx(cell).center());
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
  }
  BoardWidget* Board() { return The<BoardWidget>(); }

  PuzzleGame reference;
  int referenceBeeps = 0;
};

const Problem& ProblemOne() {
  return *PuzzleBook::Find(1);
}

// A right click on a cell, the press and the release both on it, toggles the note of the
// indicator's tile there. A right click anywhere else, a press released on another cell, and
// the middle button do nothing; on a palette box the right button presses it, as any button
// does, and clicks nothing.
TEST_F(WindowNotesTest, ARightClickOnACellTogglesItsNoteAndNothingElseDoes) {
  ASSERT_EQ(ProblemOne().givens[2], 0);
  ASSERT_NE(ProblemOne().givens[10], 0);
  ChooseTile(0);
  const QPoint cell2 = CellPx(2).center();
  RightClick(cell2);
  reference.ToggleIndicatorNote(2);
  ASSERT_TRUE(Screen().notes[2].Has(1));
  ExpectSameAsReference("a right click on cell 2");
  RightClick(cell2);
  reference.ToggleIndicatorNote(2);
  ExpectSameAsReference("a second right click on cell 2");
  EXPECT_TRUE(Screen().notes[2].IsEmpty());

  Press(Qt::RightButton, cell2);
  Release(Qt::RightButton, CellPx(3).center());
  ExpectSameAsReference("the right button pressed on cell 2 and released on cell 3");
  RightClick(CellPx(10).center());
  ExpectSameAsReference("a right click on a given cell");
  for (int line = 0; line < 2 * kBlockLineCount; ++line) {
    RightClick(BlockLinePx(line).center());
    ExpectSameAsReference("a right click on block line " + std::to_string(line));
  }
  QTest::mouseClick(window.windowHandle(), Qt::MiddleButton, Qt::NoModifier, cell2);
  ExpectSameAsReference("a middle click on cell 2");
  RightClick(PalettePx(4).center());
  reference.PressPaletteTile(4);
  ExpectSameAsReference("a right click on palette tile 4");

  // A left click on cell 2 after that press places the pressed tile, as ever.
  RightClick(cell2);
  reference.ToggleIndicatorNote(2);
  ClickCell(2);
  reference.ClickCell(2);
  ExpectSameAsReference("a left click after a right click");

  Click(kAnswerButton);
  reference.ToggleAnswer();
  RightClick(CellPx(3).center());
  ExpectSameAsReference("a right click on the shown answer");
}

// A tap on a cell is one click, no more; a finger held on it for the platform's press-and-hold
// interval toggles the note instead, and is no click when it is lifted. A touch lifted on
// another cell is nothing. The palette takes a tap as a click, as it always has.
TEST_F(WindowNotesTest, ATapIsOneClickAndALongPressANoteWithoutAClick) {
  const int interval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
  QGuiApplication::styleHints()->setMousePressAndHoldInterval(200);
  Tap(CellPx(2).center());  // nothing chosen yet: one miss
  reference.ClickCell(2);
  ExpectSameAsReference("a tap on cell 2");
  ASSERT_EQ(Screen().missText, "1");

  Tap(PalettePx(0).center());
  reference.PressPaletteTile(0);
  reference.ClickPaletteTile(0);
  ExpectSameAsReference("a tap on palette tile 0");

  LongPress(2, 1, true);
  reference.ToggleIndicatorNote(2);
  ExpectSameAsReference("a long press on cell 2");
  LongPress(2, 1, false);
  reference.ToggleIndicatorNote(2);
  ExpectSameAsReference("a second long press on cell 2");

  TouchDown(CellPx(2).center());
  TouchMove(CellPx(3).center());
  TouchUp(CellPx(3).center());
  ExpectSameAsReference("a touch from cell 2 lifted on cell 3");

  ASSERT_EQ(ProblemOne().solution[1], 1);
  Tap(CellPx(1).center());
  reference.ClickCell(1);
  ExpectSameAsReference("a tap placing 少 in cell 1");
  EXPECT_EQ(Screen().missText, "1");
  QGuiApplication::styleHints()->setMousePressAndHoldInterval(interval);
}

// On the board Shift+Space and M (with Shift too) toggle the note in the cursor's cell; with
// Ctrl or Alt, or repeated while held down, M does nothing, and Space alone still clicks. The
// board takes no input method, so that an input method that is on passes these keys to it.
TEST_F(WindowNotesTest, NoteKeysToggleTheCursorCellsNote) {
  BoardWidget* board = Board();
  EXPECT_FALSE(board->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(board->inputMethodQuery(Qt::ImEnabled).toBool());
  board->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);  // cell 2
  ASSERT_EQ(BoardWidget::CellOf(board->CursorBox()), 2);
  Key(Qt::Key_5);
  reference.PressPaletteTile(4);
  reference.ClickPaletteTile(4);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool toggles;
  } keys[] = {
      {Qt::Key_Space, Qt::ShiftModifier, true}, {Qt::Key_M, Qt::NoModifier, true},
      {Qt::Key_M, Qt::ShiftModifier, true},     {Qt::Key_M, Qt::ControlModifier, false},
      {Qt::Key_M, Qt::AltModifier, false},
  };
  for (const auto& [key, modifiers, toggles] : keys) {
    const bool before = Screen().notes[2].Has(5);
    Key(key, modifiers);
    if (toggles) reference.ToggleIndicatorNote(2);
    ExpectSameAsReference(QKeySequence(key | modifiers).toString().toStdString());
    EXPECT_EQ(Screen().notes[2].Has(5), before != toggles);
  }
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true);
  QCoreApplication::sendEvent(board, &repeated);
  ExpectSameAsReference("M repeated");
  ASSERT_EQ(ProblemOne().solution[2], 3);
  Key(Qt::Key_Space);  // 学 is not cell 2's solution: a miss
  reference.ClickCell(2);
  ExpectSameAsReference("Space");

  Click(kAnswerButton);
  reference.ToggleAnswer();
  board->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_M);
  Key(Qt::Key_Space, Qt::ShiftModifier);
  ExpectSameAsReference("note keys under the answer");
}

// The answer covers the notes as it covers the cell, and rubbing every note out again leaves
// the board drawn as it was before.
TEST_F(WindowNotesTest, TheAnswerCoversTheNotesAndNoNotesLookAsBefore) {
  const qreal ratio = window.devicePixelRatio();
  const auto board = [&] {
    return Grab().copy(QRect(BoardPx().topLeft() * ratio, BoardPx().size() * ratio));
  };
  const auto toggleAllNine = [&](int cell) {
    for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
      ClickPalette(tile - 1);
      RightClick(CellPx(cell).center());
    }
  };
  Click(kAnswerButton);
  const QImage answer = board();
  Click(kAnswerButton);
  const QImage before = board();
  toggleAllNine(0);
  EXPECT_NE(board(), before);
  Click(kAnswerButton);
  EXPECT_EQ(board(), answer);
  Click(kAnswerButton);
  toggleAllNine(0);
  EXPECT_TRUE(Screen().notes[0].IsEmpty());
  EXPECT_EQ(board(), before);
}

}  // namespace
}  // namespace minaseria::testing_window
