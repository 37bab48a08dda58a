// The game played from the keyboard: Tab through the window, a cursor on the board and on the
// palette, digits for the tiles. Every key must call exactly the operation that the matching
// click calls, so each test drives a second game with those operations and compares the whole
// screen after every key.
#include <QPushButton>

#include "board_widget.h"
#include "palette_widget.h"
#include "puzzle_book.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

class WindowKeyboardTest : public WindowTest {
 protected:
  WindowKeyboardTest() : reference([this] { ++referenceBeeps; }) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    reference.StartUp();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
  }
  // Tabs until `target` has the focus; fails after a whole round.
  void TabTo(QWidget* target) {
    for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), target);
  }
  void SetProblemByKeys() {
    TabTo(Element("Command1"));
    Key(Qt::Key_Space);
    reference.SetProblem();
    ExpectSameAsReference("問題セット by Space");
  }
  void ChooseTile(int index) {
    reference.PressPaletteTile(index);
    reference.ClickPaletteTile(index);
  }
  void ExpectSameAsReference(const std::string& what) {
    EXPECT_EQ(Screen(), reference.Screen()) << what;
    EXPECT_EQ(beeps, referenceBeeps) << what;
  }
  // Moves the board's cursor to `cell` with the arrow keys.
  void MoveBoardCursorTo(int cell) {
    while (CursorCell() / 9 < cell / 9) Key(Qt::Key_Down);
    while (CursorCell() / 9 > cell / 9) Key(Qt::Key_Up);
    while (CursorCell() % 9 < cell % 9) Key(Qt::Key_Right);
    while (CursorCell() % 9 > cell % 9) Key(Qt::Key_Left);
    ASSERT_EQ(CursorCell(), cell);
  }
  // The cell the board's cursor is on, as the board tells a screen reader.
  int CursorCell() { return BoardWidget::CellOf(Board()->CursorBox()); }
  BoardWidget* Board() { return The<BoardWidget>(); }
  PaletteWidget* Palette() { return The<PaletteWidget>(); }

  PuzzleGame reference;
  int referenceBeeps = 0;
};

TEST_F(WindowKeyboardTest, TabGoesDownTheRightColumnThenToTheBoardAndThePalette) {
  ASSERT_EQ(QApplication::focusWidget(), Element("Text1"));
  const std::vector<QWidget*> order{Element("Command3"),
                                    Element("Command4"),
                                    Element("Command1"),
                                    Element("Text2"),
                                    Element("Command2"),
                                    Element("Text3"),
                                    Board(),
                                    Palette(),
                                    Element("Text1")};
  for (QWidget* next : order) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  Key(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), Palette());
  Key(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), Board());
}

TEST_F(WindowKeyboardTest, ArrowsMoveTheBoardCursorAndStopAtTheEdges) {
  TabTo(Board());
  EXPECT_EQ(CursorCell(), 0);  // starts at the top-left cell
  const struct {
    Qt::Key key;
    int times;
    int cell;
  } moves[] = {
      {Qt::Key_Left, 1, 0},  {Qt::Key_Up, 1, 0},      {Qt::Key_Right, 3, 3},
      {Qt::Key_Down, 4, 39}, {Qt::Key_Right, 20, 44}, {Qt::Key_Down, 20, 80},
      {Qt::Key_Left, 2, 78}, {Qt::Key_Up, 20, 6},     {Qt::Key_Left, 20, 0},
  };
  for (const auto& [key, times, cell] : moves) {
    for (int i = 0; i < times; ++i) Key(key);
    EXPECT_EQ(CursorCell(), cell) << "after " << times << " x key " << key;
  }
  ExpectSameAsReference("moving the cursor changes nothing in the game");
}

// Space, Return and Enter on the board click the cursor cell; digits on the main row and on the
// keypad press and click their palette tile, from the board and from the palette alike.
TEST_F(WindowKeyboardTest, KeysOnTheBoardCallTheClickOperations) {
  SetProblemByKeys();
  TabTo(Board());
  const Problem& problem = *PuzzleBook::Find(1);
  const struct {
    int cell;
    Qt::Key digit;
    Qt::KeyboardModifiers digitModifiers;
    Qt::Key place;
  } plays[] = {
      {0, Qt::Key_8, Qt::NoModifier, Qt::Key_Space},       // right: placed
      {1, Qt::Key_3, Qt::KeypadModifier, Qt::Key_Return},  // wrong tile: a miss
      {1, Qt::Key_1, Qt::KeypadModifier, Qt::Key_Enter},   // right: placed
      {10, Qt::Key_4, Qt::NoModifier, Qt::Key_Space},      // a given: a miss
      {80, Qt::Key_9, Qt::NoModifier, Qt::Key_Space},      // cell 80 holds a given too
  };
  for (const auto& [cell, digit, digitModifiers, place] : plays) {
    MoveBoardCursorTo(cell);
    Key(digit, digitModifiers);
    ChooseTile(digit - Qt::Key_1);
    ExpectSameAsReference("digit before cell " + std::to_string(cell));
    Key(place);
    reference.ClickCell(cell);
    ExpectSameAsReference("placing in cell " + std::to_string(cell));
  }
  EXPECT_EQ(Screen().cells[0].picture, TileImage::Tile(1, problem.solution[0] - 1));
  EXPECT_EQ(Screen().missText, "3");
  // A digit with Ctrl held, and 0, pick nothing.
  Key(Qt::Key_5, Qt::ControlModifier);
  Key(Qt::Key_0);
  ExpectSameAsReference("Ctrl+5 and 0");
}

TEST_F(WindowKeyboardTest, SpaceUnderTheShownAnswerDoesNothing) {
  SetProblemByKeys();
  TabTo(Element("Command2"));
  Key(Qt::Key_Space);
  reference.ToggleAnswer();
  ASSERT_TRUE(Screen().overlays[0].visible);
  TabTo(Board());
  Key(Qt::Key_8);
  ChooseTile(7);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) Key(key);
  ExpectSameAsReference("Space, Return and Enter under the answer");
  EXPECT_EQ(beeps, 0);
}

TEST_F(WindowKeyboardTest, ThePaletteCursorPressesAndClicksItsBox) {
  SetProblemByKeys();
  TabTo(Palette());
  EXPECT_EQ(Palette()->CursorBox(), 0);
  Key(Qt::Key_Left);  // stops at the first tile
  Key(Qt::Key_Space);
  ChooseTile(0);
  ExpectSameAsReference("Space on tile 0");
  for (int i = 0; i < 20; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(Palette()->CursorBox(), 9);  // stops at the indicator
  Key(Qt::Key_Return);
  ChooseTile(9);  // the indicator copies itself
  ExpectSameAsReference("Return on the indicator");
  EXPECT_EQ(window.Game().SelectedIndex(), 9);
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  Key(Qt::Key_Enter);
  ChooseTile(7);
  Key(Qt::Key_3, Qt::KeypadModifier);
  ChooseTile(2);
  ExpectSameAsReference("Enter on tile 7, then keypad 3");
  EXPECT_EQ(Screen().palette[kIndicatorIndex], Screen().palette[2]);
  // Up and Down mean nothing on the palette.
  Key(Qt::Key_Up);
  Key(Qt::Key_Down);
  EXPECT_EQ(Palette()->CursorBox(), 2);
}

// The cursor frame is drawn only while the board or the palette has keyboard focus, inside the
// cursor's box and nowhere else on the board and the palette; without focus they look exactly
// as before. (The field that gives up the focus changes too, as any field does.)
TEST_F(WindowKeyboardTest, TheCursorShowsOnlyWithKeyboardFocus) {
  SetProblemByKeys();
  TabTo(Element("Text3"));
  const QImage unfocused = Grab();
  const QColor highlight = window.palette().color(QPalette::Highlight);
  const qreal ratio = window.devicePixelRatio();
  const auto device = [ratio](const QRect& r) {
    return QRect(r.topLeft() * ratio, r.size() * ratio);
  };
  const auto changedPixels = [&](const QImage& shot, const QRect& except) {
    int changed = 0;
    for (const QRect& area : {device(Board()->geometry()), device(Palette()->geometry())}) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          if (!except.contains(x, y)) changed += shot.pixel(x, y) != unfocused.pixel(x, y);
        }
      }
    }
    return changed;
  };
  const auto expectCursorIn = [&](const QRect& box, const char* what) {
    const QImage focused = Grab();
    const QRect inside = device(QRect(box.topLeft(), QSize(40, 40)));
    EXPECT_EQ(changedPixels(focused, inside), 0) << what << ": changed outside the cursor's box";
    // The frame's corners and middles, on every side.
    for (const QPoint& p :
         {inside.topLeft(), inside.bottomRight(), inside.topRight(), inside.bottomLeft(),
          QPoint(inside.center().x(), inside.top()), QPoint(inside.left(), inside.center().y())}) {
      EXPECT_EQ(focused.pixelColor(p), highlight) << what << " at " << p.x() << "," << p.y();
    }
    EXPECT_NE(focused.pixelColor(inside.center()), highlight) << what << ": frame, not a fill";
  };
  Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Board());
  Key(Qt::Key_Down);
  expectCursorIn(CellPx(9), "board");
  Key(Qt::Key_Up);
  Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Palette());
  expectCursorIn(PalettePx(0), "palette");
  Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Element("Text1"));
  EXPECT_EQ(changedPixels(Grab(), QRect()), 0) << "after the focus left";
}

// A click moves the keyboard's cursor to the clicked cell, so keys go on from where the mouse
// left off.
TEST_F(WindowKeyboardTest, AClickedCellBecomesTheCursor) {
  SetProblemByKeys();
  TabTo(Board());
  ClickPalette(4);
  ChooseTile(4);
  ClickCell(40);
  reference.ClickCell(40);
  EXPECT_EQ(CursorCell(), 40);
  EXPECT_EQ(QApplication::focusWidget(), Board());
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);
  reference.ClickCell(41);
  ExpectSameAsReference("click, then Right and Space");
}

// A click on a cell gives the board the keyboard, wherever the focus was, with the cursor on the
// clicked cell: the digits and the arrows work at once. Mouse play shows no frame; the first key
// shows it.
TEST_F(WindowKeyboardTest, AClickOnACellGivesTheBoardTheKeyboard) {
  Click(kSetProblemButton);
  reference.SetProblem();
  ClickCell(40);  // solution 5, nothing chosen: a miss
  reference.ClickCell(40);
  EXPECT_EQ(QApplication::focusWidget(), Board());
  EXPECT_EQ(CursorCell(), 40);
  const QColor highlight = window.palette().color(QPalette::Highlight);
  const auto frameAt = [&](int cell) {
    return Grab().pixelColor(CellPx(cell).topLeft() * window.devicePixelRatio()) == highlight;
  };
  EXPECT_FALSE(frameAt(40)) << "a click shows no frame";
  Key(Qt::Key_4);
  ChooseTile(3);
  Key(Qt::Key_Right);
  EXPECT_TRUE(frameAt(41)) << "a key shows the frame";
  Key(Qt::Key_Space);
  reference.ClickCell(41);
  ExpectSameAsReference("a click, then 4, Right and Space");
}

}  // namespace
}  // namespace minaseria::testing_window
