/*
 * Drives a PuzzleGame through its public calls and checks the screen it publishes, the outcomes it
 * returns and the beeps it asks for against exact expected values. Player joins a started game to
 * a beep counter and to helpers that act as a player does: type a number and set it, press and
 * click a tile, click cells. The fixture inherits those helpers, while the table-driven note tests
 * build a new Player for a case. Many tests copy the screen before an operation, change the copy
 * where a difference is expected and compare it whole, so a stray change elsewhere fails too.
 */
#include "puzzle_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace minaseria {
namespace {

// Problem 1: 学 is tile 5 (palette index 4) and solves cells 6 and 40; 少 (palette index 0)
// solves neither cell 0 nor cell 10, a given.
constexpr int kGaku = 4;
// The palette is indexed from 0, while notes and solutions number the tiles from 1, hence the step
// of one between the two constants.
constexpr int kGakuTile = kGaku + 1;
constexpr int kShou = 0;

// A fresh game, its beeps counted: the fixture's, or one for each case of a table.
struct Player {
  // The callback captures this Player's address and adds to its own counter. StartUp runs here, so
  // a test body begins with the start-up already done.
  Player() : game([this] { ++beeps; }) { game.StartUp(); }
  // A copied game would carry a callback that still points at the first Player, and its beeps
  // would be counted there.
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Hands out a reference to the live screen. A test that compares before with after must copy it
  // into a ScreenState first, or both names would show the later state.
  const ScreenState& screen() const { return game.Screen(); }

  // Goes through the text field because the game reads the number from there. The typed text stays
  // in the field afterwards, so a whole-screen comparison has to allow for problemText.
  void SetProblem(const std::string& text) {
    game.EditField(PuzzleGame::TextField::Problem, text);
    game.SetProblem();
  }

  // Both halves of a mouse click are needed: the press moves SelectedIndex, and the click copies
  // the tile into the indicator, which is what a placement is checked against. With the press
  // alone the old tile would still be placed.
  void SelectTile(int index) {
    game.PressPaletteTile(index);
    game.ClickPaletteTile(index);
  }

  // Fills every empty cell from the solution, each with the right tile selected; returns what
  // each placement did, in order.
  std::vector<PuzzleGame::Outcome> FillEveryEmptyCell(const Problem& problem) {
    // The problem passed in must be the one on the board, since the tiles are taken from its
    // solution. With another problem the clicks would mostly be misses, and ten of them would end
    // the attempt.
    std::vector<PuzzleGame::Outcome> outcomes;
    for (int cell = 0; cell < kCellCount; ++cell) {
      // Clicking a filled cell counts as a miss even with the right tile, so the givens and
      // earlier placements are passed over.
      if (screen().cells[cell].colour != kEmptyColour) continue;
      // The solution holds tile numbers from 1 to 9 and the palette counts from 0: a 5 in the
      // solution selects index 4.
      SelectTile(problem.solution[cell] - 1);
      outcomes.push_back(game.ClickCell(cell));
    }
    return outcomes;
  }

  // Counts by colour on the screen, independently of the counter behind game.EmptyCount(), so a
  // test can check the board itself.
  int EmptyCellCount() const {
    return static_cast<int>(
        std::count_if(screen().cells.begin(), screen().cells.end(),
                      [](const PictureBox& b) { return b.colour == kEmptyColour; }));
  }

  // Problem 1 with 学 chosen.
  void Playing() {
    SetProblem("1");
    SelectTile(kGaku);
  }

  // Cell 10 is a given of problem 1, so a click there misses whatever tile is chosen. Starting
  // from zero misses, the last click of the loop is the one that ends the attempt.
  void MissTenTimes() {
    for (int miss = 0; miss < kMissLimit; ++miss) game.ClickCell(10);
  }

  // Every tile noted in every empty cell.
  void NoteEverything() {
    // The calls toggle, so the board must have no notes beforehand: a second run would take them
    // all off again. Filled cells need no test here, because ToggleNote refuses them.
    for (int cell = 0; cell < kCellCount; ++cell) {
      for (int tile = 1; tile <= kPaletteTileCount; ++tile) game.ToggleNote(cell, tile);
    }
  }

  // Declared before the game so that it is already zero when the game is constructed with a
  // callback that increments it.
  int beeps = 0;
  PuzzleGame game;
};

// Google Test constructs a new fixture object for each test, so a TEST_F begins with its own
// started game and no beeps, whatever ran before it.
class PuzzleGameTest : public testing::Test, public Player {};

// Looks at the state before StartUp, which is why no Player is used. The interval of 100 and the
// empty time text are replaced as soon as a Player is constructed.
TEST(InitialScreen, MatchesTheNewWindow) {
  const ScreenState screen = InitialScreen();
  for (int cell = 0; cell < kCellCount; ++cell) {
    EXPECT_EQ(screen.cells[cell], (PictureBox{kSystemDefaultColour, BlankImage()}));
    // The third member is visibility: the answer overlays start out shown, and tests that need
    // them out of the way before a problem is set must toggle them first.
    EXPECT_EQ(screen.overlays[cell], (PictureBox{kSystemDefaultColour, BlankImage(), true}));
  }
  for (int i = 0; i < kPaletteTileCount; ++i) {
    EXPECT_EQ(screen.palette[i], (PictureBox{kPaletteColours[i], TileImage::Tile(1, i)}));
  }
  EXPECT_EQ(screen.palette[kIndicatorIndex], (PictureBox{kIndicatorColour, BlankImage()}));
  for (int i = 0; i < kBlockLineCount; ++i) {
    EXPECT_EQ(screen.verticalLines[i], kSystemDefaultColour);
    EXPECT_EQ(screen.horizontalLines[i], kSystemDefaultColour);
  }
  EXPECT_EQ(screen.problemText, "1");
  EXPECT_EQ(screen.missText, "");
  EXPECT_EQ(screen.timeText, "");
  EXPECT_EQ(screen.message, "");
  EXPECT_EQ(screen.timerInterval, 100);
  EXPECT_EQ(screen.tileStore1, TileSetFor(1));
  EXPECT_EQ(screen.tileStore2, TileSetFor(2));
  EXPECT_TRUE(screen.blankPicture.IsBlank());
}

// The game tells tiles and empty cells apart by colour, so the palette colours must differ from
// one another, from the empty colour and from the system default. Two equal colours would make the
// indicator's tile ambiguous.
TEST(Colours, SystemDefaultNeverEqualsAnExplicitColour) {
  EXPECT_TRUE(kSystemDefaultColour.IsSystemDefault());
  for (Colour colour : kPaletteColours) {
    EXPECT_NE(colour, kSystemDefaultColour);
    EXPECT_NE(colour, kEmptyColour);
    EXPECT_EQ(std::count(kPaletteColours.begin(), kPaletteColours.end(), colour), 1);
  }
  EXPECT_NE(ExplicitColour(0x8000000F), kSystemDefaultColour);
  // Red is the lowest byte: in 0x000080FF it is FF, or 255, followed by green 80, or 128, and blue
  // 00.
  EXPECT_EQ(ExplicitColour(0x000080FF).Red(), 255);
  EXPECT_EQ(ExplicitColour(0x000080FF).Green(), 128);
  EXPECT_EQ(ExplicitColour(0x000080FF).Blue(), 0);
}

// The constructor of Player has already called StartUp, so the test only looks. The interval has
// gone from 100 to 0, and an elapsed time of -1 shows as -1 in all three parts.
TEST_F(PuzzleGameTest, StartUpStopsTheTimerAndShowsMinusOne) {
  EXPECT_EQ(screen().timerInterval, 0);
  EXPECT_EQ(screen().timeText, "-1:-1:-1");
  EXPECT_EQ(game.ElapsedSeconds(), -1);
  EXPECT_EQ(game.TimeText(), "-1:-1:-1");
  EXPECT_EQ(beeps, 0);
}

TEST_F(PuzzleGameTest, SetProblemOnePutsItOnTheBoard) {
  // Taken before the call and compared by difference, so the test does not depend on how many
  // starts came earlier.
  const unsigned startsBefore = screen().timerStarts;
  SetProblem("1");
  const Problem& problem = *PuzzleBook::Find(1);
  for (int cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(screen().cells[cell], (PictureBox{kEmptyColour, BlankImage()})) << cell;
  }
  // Cell 10 is a given holding tile 4, so it must equal palette entry 3 in both colour and
  // picture.
  EXPECT_EQ(screen().cells[10], screen().palette[3]);
  EXPECT_EQ(screen().cells[10].picture, TileImage::Tile(1, 3));
  // The overlays carry the solution for the whole board, givens included, but stay hidden until
  // the answer is toggled.
  for (int cell = 0; cell < kCellCount; ++cell) {
    const PictureBox& solution = screen().palette[problem.solution[cell] - 1];
    EXPECT_EQ(screen().overlays[cell], (PictureBox{solution.colour, solution.picture, false}));
  }
  // Problem 1 has 26 givens, which leaves 55 cells to fill.
  EXPECT_EQ(EmptyCellCount(), 81 - 26);
  EXPECT_EQ(screen().missText, "0");
  EXPECT_EQ(screen().timeText, " 0: 0: 0");
  EXPECT_EQ(screen().message, kSetProblemMessage);
  EXPECT_EQ(screen().timerInterval, 1000);
  EXPECT_EQ(screen().timerStarts, startsBefore + 1);
  for (int i = 0; i < kBlockLineCount; ++i) {
    EXPECT_EQ(screen().verticalLines[i], kLineColour);
    EXPECT_EQ(screen().horizontalLines[i], kLineColour);
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(PuzzleGameTest, SetProblemTwoShowsTileSetTwo) {
  // The spaces and the decimal part check that the field is read as a number and not matched as
  // text.
  SetProblem(" 2.0 ");
  for (int i = 0; i < kPaletteTileCount; ++i) {
    EXPECT_EQ(screen().palette[i], (PictureBox{kPaletteColours[i], TileImage::Tile(2, i)}));
  }
  EXPECT_EQ(screen().cells[0], (PictureBox{kPaletteColours[3], TileImage::Tile(2, 3)}));
  EXPECT_EQ(screen().cells[80], (PictureBox{kEmptyColour, BlankImage()}));
  EXPECT_EQ(screen().overlays[80].colour, kPaletteColours[0]);
}

TEST_F(PuzzleGameTest, SettingTheSameIntervalAgainRestartsTheClock) {
  SetProblem("1");
  game.Tick();
  // The interval is 1000 before and after, so it cannot show a restart. The start counter is what
  // tells a restarted clock from one that was left running.
  const unsigned starts = screen().timerStarts;
  SetProblem("1");
  EXPECT_EQ(screen().timerInterval, 1000);
  EXPECT_EQ(screen().timerStarts, starts + 1);
  EXPECT_EQ(screen().timeText, " 0: 0: 0");
}

TEST_F(PuzzleGameTest, ProblemWithoutBookEntryResetsTheAttemptButNotTheBoard) {
  SetProblem("1");
  // A miss and a tick come first so that the reset has something to undo: the miss text goes from
  // 1 back to 0 and the time from one second back to zero.
  SelectTile(4);
  game.ClickCell(0);  // a miss: cell 0 holds tile 8
  game.Tick();
  ScreenState before = screen();
  SetProblem("3");
  EXPECT_EQ(screen().missText, "0");
  EXPECT_EQ(screen().message, kSetProblemMessage);
  EXPECT_EQ(screen().timeText, " 0: 0: 0");
  EXPECT_EQ(screen().timerInterval, 1000);
  // Only the attempt's fields changed.
  before.missText = "0";
  before.message = screen().message;
  before.timeText = " 0: 0: 0";
  before.problemText = "3";
  before.timerStarts = screen().timerStarts;
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(game.MissCount(), 0);
}

TEST_F(PuzzleGameTest, IndicatorAtItsInitialColourMakesEveryClickAMiss) {
  SetProblem("1");
  // No tile has been chosen, and the indicator's first colour matches no tile. Even cell 40, which
  // is empty, can therefore only be missed.
  for (int cell : {0, 9, 40, 80}) game.ClickCell(cell);
  EXPECT_EQ(game.MissCount(), 4);
  EXPECT_EQ(screen().missText, "4");
  EXPECT_EQ(beeps, 4);
  EXPECT_EQ(EmptyCellCount(), 81 - 26);
}

TEST_F(PuzzleGameTest, AcceptedPlacementTakesTheTile) {
  SetProblem("1");
  SelectTile(4);  // 学, tile number 5; cell 40 (row 4, column 4) solves to 5
  const ScreenState before = screen();
  game.ClickCell(40);
  EXPECT_EQ(screen().cells[40], (PictureBox{kPaletteColours[4], TileImage::Tile(1, 4)}));
  EXPECT_EQ(game.MissCount(), 0);
  EXPECT_EQ(beeps, 0);
  // The new contents of cell 40 are checked above and then copied into the old screen. The
  // comparison of the whole screens shows that nothing else moved, neither the miss text nor the
  // clock.
  ScreenState expected = before;
  expected.cells[40] = screen().cells[40];
  EXPECT_EQ(screen(), expected);
  EXPECT_EQ(game.EmptyCount(), 81 - 26 - 1);
}

TEST_F(PuzzleGameTest, FilledCellIsAMissEvenWithItsOwnTile) {
  SetProblem("1");
  SelectTile(3);  // cell 10 is the given 4
  game.ClickCell(10);
  EXPECT_EQ(game.MissCount(), 1);
  EXPECT_EQ(beeps, 1);
  // The first click on cell 40 is a proper placement and adds no miss, so the count goes from 1 to
  // 2 through the second click alone.
  SelectTile(4);
  game.ClickCell(40);
  game.ClickCell(40);  // now filled
  EXPECT_EQ(game.MissCount(), 2);
}

TEST_F(PuzzleGameTest, TenthMissEndsTheAttempt) {
  using Outcome = PuzzleGame::Outcome;
  SetProblem("1");
  game.Tick();
  game.Tick();
  // Makes nine misses and stops one short of the limit, so that the tenth can be checked on its
  // own for its different outcome and message.
  for (int miss = 1; miss < kMissLimit; ++miss) ASSERT_EQ(game.ClickCell(10), Outcome::Missed);
  EXPECT_EQ(screen().message, kSetProblemMessage);  // until the tenth
  EXPECT_EQ(game.ClickCell(10), Outcome::TenthMiss);
  EXPECT_EQ(game.MissCount(), 10);
  EXPECT_EQ(screen().missText, "10");
  EXPECT_EQ(screen().message, "お手つきを１０回したのでやり直しです。");
  EXPECT_EQ(screen().timerInterval, 0);
  EXPECT_EQ(screen().timeText, "");
  EXPECT_EQ(beeps, 10);

  // After the stop: no beep, no count, no placement; the fields are refreshed.
  SelectTile(4);
  // The typed text makes the refresh visible: without it the field would already read 10, and the
  // test could not tell whether the click had written it.
  game.EditField(PuzzleGame::TextField::Miss, "typed");
  const ScreenState before = screen();
  EXPECT_EQ(game.ClickCell(40), Outcome::Nothing);  // would have been a placement
  EXPECT_EQ(beeps, 10);
  EXPECT_EQ(game.MissCount(), 10);
  ScreenState expected = before;
  expected.missText = "10";
  // The two ticks from before the stop are still in the counter. The tenth miss blanked the text
  // but did not clear the elapsed time.
  expected.timeText = " 0: 0: 2";
  EXPECT_EQ(screen(), expected);
}

TEST_F(PuzzleGameTest, WholeGameOnEachProblemEndsInSuccess) {
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    // One game plays both problems, so the beeps of the first must not count towards the second.
    beeps = 0;
    SetProblem(std::to_string(number));
    // 207 seconds are 3 minutes and 27 seconds, the time the success message must name.
    for (int second = 0; second < 207; ++second) game.Tick();
    const Problem& problem = *PuzzleBook::Find(number);
    const std::vector<PuzzleGame::Outcome> placements = FillEveryEmptyCell(problem);
    // Every placement but the last is only placed; the last solves.
    std::vector<PuzzleGame::Outcome> expected(placements.size(), PuzzleGame::Outcome::Placed);
    expected.back() = PuzzleGame::Outcome::Solved;
    EXPECT_EQ(placements, expected);
    for (int cell = 0; cell < kCellCount; ++cell) {
      const PictureBox& tile = screen().palette[problem.solution[cell] - 1];
      ASSERT_EQ(screen().cells[cell], tile) << cell;
    }
    EXPECT_EQ(screen().message, "正解です。時間は 0: 3: 27でした。");
    EXPECT_EQ(screen().timerInterval, 0);
    EXPECT_EQ(screen().timeText, "");
    EXPECT_EQ(game.MissCount(), 0);
    EXPECT_EQ(beeps, 1);

    // A further click is a miss and repeats the success message with its beep. The tenth
    // still ends the attempt, though the message line goes on showing the success.
    EXPECT_EQ(game.ClickCell(0), PuzzleGame::Outcome::Missed);
    EXPECT_EQ(game.MissCount(), 1);
    EXPECT_EQ(screen().message, "正解です。時間は 0: 3: 27でした。");
    // One beep came from solving. The further click adds two, one for the miss and one for the
    // repeated success message.
    EXPECT_EQ(beeps, 3);
    for (int miss = 2; miss < kMissLimit; ++miss) {
      ASSERT_EQ(game.ClickCell(0), PuzzleGame::Outcome::Missed);
    }
    EXPECT_EQ(game.ClickCell(0), PuzzleGame::Outcome::TenthMiss);
    EXPECT_EQ(screen().message, "正解です。時間は 0: 3: 27でした。");
    EXPECT_EQ(game.ClickCell(0), PuzzleGame::Outcome::Nothing);
  }
}

TEST_F(PuzzleGameTest, TypingIntoTheTimeFieldLastsUntilTheClockWritesIt) {
  SetProblem("1");
  game.EditField(PuzzleGame::TextField::Time, "12:00");
  EXPECT_EQ(screen().timeText, "12:00");
  // The text field and the clock are separate: typing changes what the screen shows, while
  // TimeText still formats the counted seconds.
  EXPECT_EQ(game.TimeText(), " 0: 0: 0");
  game.Tick();
  EXPECT_EQ(screen().timeText, " 0: 0: 1");
  game.EditField(PuzzleGame::TextField::Time, "");
  game.ClickCell(0);  // a miss; the click shows the clock again
  EXPECT_EQ(screen().timeText, " 0: 0: 1");
}

TEST_F(PuzzleGameTest, AnswerToggleShowsAndHidesEveryOverlay) {
  SetProblem("1");
  game.Tick();
  const ScreenState playing = screen();
  game.ToggleAnswer();
  for (const PictureBox& overlay : screen().overlays) EXPECT_TRUE(overlay.visible);
  EXPECT_EQ(screen().timerInterval, 1000);
  EXPECT_EQ(screen().message, playing.message);
  game.ToggleAnswer();
  // The second toggle must bring back the exact earlier screen, with the clock, the messages and
  // the board untouched by having shown the answer.
  EXPECT_EQ(screen(), playing);
}

TEST_F(PuzzleGameTest, CellClicksDoNothingBeforeAProblemIsOnTheBoard) {
  // With the overlays hidden, the clicks below must be ignored for want of a problem and not
  // because an overlay covers the cells.
  game.ToggleAnswer();  // hides the start-up overlays
  for (const PictureBox& overlay : screen().overlays) ASSERT_FALSE(overlay.visible);
  const ScreenState before = screen();
  for (int cell = 0; cell < kCellCount; ++cell) game.ClickCell(cell);
  // Problem 3 is not in the book, so setting it starts an attempt but puts nothing on the board,
  // and clicks must go on doing nothing.
  SetProblem("3");
  const ScreenState afterThree = screen();
  game.ClickCell(0);
  EXPECT_EQ(screen(), afterThree);
  EXPECT_EQ(before.message, "");
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(game.MissCount(), 0);
}

TEST_F(PuzzleGameTest, PressReleasedOutsideChangesTheSelectionButNotTheIndicator) {
  SetProblem("1");
  SelectTile(4);             // 学 in the indicator
  game.PressPaletteTile(7);  // released outside: no click
  EXPECT_EQ(game.SelectedIndex(), 7);
  EXPECT_EQ(screen().palette[kIndicatorIndex], screen().palette[4]);
  // The check compares the indicator (学) with the solution; the cell gets the tile checked.
  game.ClickCell(40);
  EXPECT_EQ(screen().cells[40], screen().palette[4]);
  EXPECT_EQ(game.MissCount(), 0);
}

TEST_F(PuzzleGameTest, ClickOnTheIndicatorSelectsItsOwnTile) {
  SetProblem("1");
  SelectTile(4);
  SelectTile(kIndicatorIndex);
  // SelectedIndex now names the indicator itself, but the indicator still shows 学, and the
  // placement below takes the tile from there.
  EXPECT_EQ(game.SelectedIndex(), kIndicatorIndex);
  EXPECT_EQ(screen().palette[kIndicatorIndex], screen().palette[4]);
  game.ClickCell(40);
  EXPECT_EQ(screen().cells[40], screen().palette[4]);
}

TEST_F(PuzzleGameTest, IndicesOutsideTheBoardAndThePaletteAreIgnored) {
  SetProblem("1");
  SelectTile(4);
  const ScreenState before = screen();
  // -1 and 10 lie just outside the palette, whose last slot is the indicator. In the same way -1
  // and 81 below lie just outside cells 0 to 80.
  for (int index : {-1, 10, 1000}) {
    game.PressPaletteTile(index);
    game.ClickPaletteTile(index);
  }
  for (int cell : {-1, 81, 1000}) game.ClickCell(cell);
  EXPECT_EQ(game.SelectedIndex(), 4);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(game.MissCount(), 0);
  EXPECT_EQ(beeps, 0);
}

TEST_F(PuzzleGameTest, SwitchingProblemsKeepsTheIndicatorPicture) {
  SetProblem("1");
  SelectTile(4);
  SetProblem("2");
  // The indicator holds a copy made when the tile was clicked, so it keeps the picture from set 1
  // while the palette moves to set 2. Choosing the tile again refreshes the copy.
  EXPECT_EQ(screen().palette[kIndicatorIndex],
            (PictureBox{kPaletteColours[4], TileImage::Tile(1, 4)}));
  EXPECT_EQ(screen().palette[4].picture, TileImage::Tile(2, 4));
  SelectTile(4);
  EXPECT_EQ(screen().palette[kIndicatorIndex].picture, TileImage::Tile(2, 4));
}

TEST_F(PuzzleGameTest, UpAndDownButtons) {
  // The rows fit limits that are tested before the step. 99.5 is below 100 and goes up to 100.5,
  // while 250 goes to 100. 1.5 is above 1 and goes down to 0.5, while 0 and -3 go to 1.
  const struct {
    const char* text;
    const char* up;
    const char* down;
  } cases[] = {{"1", "2", "1"},       {"100", "100", "99"}, {"250", "100", "249"},
               {"1.5", "2.5", "0.5"}, {"0", "1", "1"},      {"-3", "-2", "1"},
               {"99", "100", "98"},   {" ２ ", "3", "1"},   {"99.5", "100.5", "98.5"},
               {"1e2", "100", "99"}};
  for (const auto& c : cases) {
    game.EditField(PuzzleGame::TextField::Problem, c.text);
    game.ProblemUp();
    EXPECT_EQ(screen().problemText, c.up) << "up from " << c.text;
    // Typed again because ProblemUp has overwritten the field with its own result.
    game.EditField(PuzzleGame::TextField::Problem, c.text);
    game.ProblemDown();
    EXPECT_EQ(screen().problemText, c.down) << "down from " << c.text;
  }
  EXPECT_EQ(beeps, 0);
}

TEST_F(PuzzleGameTest, TextThatIsNotANumberChangesNothingAndBeepsOnce) {
  SetProblem("1");
  game.Tick();
  for (const char* text : {"", "abc", "1,5", "1e20", "inf"}) {
    game.EditField(PuzzleGame::TextField::Problem, text);
    const ScreenState before = screen();
    const int missesBefore = game.MissCount();
    // All three buttons read the same field and must refuse bad text alike, so the loop calls them
    // through member pointers and expects one beep from each.
    for (PuzzleGame::Outcome (PuzzleGame::*operation)() :
         {&PuzzleGame::SetProblem, &PuzzleGame::ProblemUp, &PuzzleGame::ProblemDown}) {
      const int beepsBefore = beeps;
      EXPECT_EQ((game.*operation)(), PuzzleGame::Outcome::Nothing) << text;
      EXPECT_EQ(screen(), before) << text;
      EXPECT_EQ(beeps, beepsBefore + 1) << text;
    }
    EXPECT_EQ(game.MissCount(), missesBefore);
    EXPECT_EQ(game.ElapsedSeconds(), 1);
  }
}

TEST_F(PuzzleGameTest, ClockStopsAtTheLargestCounterValue) {
  SetProblem("1");
  // 32767 is the largest signed 16-bit value. It is 9 hours (32400), 6 minutes (360) and 7
  // seconds, and further ticks must leave it there instead of wrapping to a negative time.
  for (int i = 0; i < 32767; ++i) game.Tick();
  EXPECT_EQ(game.ElapsedSeconds(), 32767);
  EXPECT_EQ(screen().timeText, " 9: 6: 7");
  game.Tick();
  game.Tick();
  EXPECT_EQ(game.ElapsedSeconds(), 32767);
  EXPECT_EQ(screen().timeText, " 9: 6: 7");
  EXPECT_EQ(game.TimeText(), " 9: 6: 7");
}

TEST_F(PuzzleGameTest, NineHourClockLeavesTheGamePlayable) {
  SetProblem("1");
  for (int i = 0; i < 40000; ++i) game.Tick();
  EXPECT_EQ(game.ElapsedSeconds(), 32767);
  EXPECT_EQ(screen().timeText, " 9: 6: 7");
  // The timer goes on running at the limit; only the count stands still.
  EXPECT_EQ(screen().timerInterval, 1000);

  SelectTile(4);
  game.ClickCell(40);  // solves to 5
  EXPECT_EQ(screen().cells[40].colour, kPaletteColours[4]);
  game.ClickCell(40);  // now filled
  EXPECT_EQ(game.MissCount(), 1);
  EXPECT_EQ(screen().missText, "1");
  EXPECT_EQ(screen().timeText, " 9: 6: 7");
  EXPECT_EQ(beeps, 1);

  // Cell 40 is already filled and is skipped, so the remaining 54 placements solve the board
  // without adding to the one miss.
  FillEveryEmptyCell(*PuzzleBook::Find(1));
  EXPECT_EQ(EmptyCellCount(), 0);
  EXPECT_EQ(screen().message, "正解です。時間は 9: 6: 7でした。");
  EXPECT_EQ(screen().timerInterval, 0);
  EXPECT_EQ(screen().timeText, "");
  EXPECT_EQ(game.MissCount(), 1);
  EXPECT_EQ(beeps, 2);
}

// The window tells a player who cannot see the board what each operation did, from what the
// operation returns: one game, each step with what it must say.
TEST_F(PuzzleGameTest, EachOperationSaysWhatItDid) {
  using Outcome = PuzzleGame::Outcome;
  const auto type = [this](const char* text) {
    return [this, text] { game.EditField(PuzzleGame::TextField::Problem, text); };
  };
  // The steps share one game and run in this order, each relying on the state left by those before
  // it. Moving or removing one can change what later steps return.
  const struct {
    const char* step;
    std::function<void()> before;  // what the player typed first, if anything
    std::function<Outcome()> operation;
    Outcome says;
  } steps[] = {
      {"a cell click before any problem", nullptr, [this] { return game.ClickCell(0); },
       Outcome::Nothing},
      {"up", nullptr, [this] { return game.ProblemUp(); }, Outcome::ProblemNumberStepped},
      {"down at 1", type("1"), [this] { return game.ProblemDown(); },
       Outcome::ProblemNumberStepped},
      {"set 1", type("1"), [this] { return game.SetProblem(); }, Outcome::ProblemSet},
      {"a tick", nullptr, [this] { return game.Tick(); }, Outcome::Nothing},
      {"press on 学", nullptr, [this] { return game.PressPaletteTile(4); }, Outcome::Nothing},
      {"click on 学", nullptr, [this] { return game.ClickPaletteTile(4); }, Outcome::TileChosen},
      {"学 on its cell", nullptr, [this] { return game.ClickCell(40); }, Outcome::Placed},
      {"the same cell again", nullptr, [this] { return game.ClickCell(40); }, Outcome::Missed},
      {"a given cell", nullptr, [this] { return game.ClickCell(10); }, Outcome::Missed},
      {"show the answer", nullptr, [this] { return game.ToggleAnswer(); }, Outcome::AnswerShown},
      {"hide it", nullptr, [this] { return game.ToggleAnswer(); }, Outcome::AnswerHidden},
      {"set 3, no such problem", type("3"), [this] { return game.SetProblem(); },
       Outcome::ProblemSet},
  };
  for (const auto& [step, before, operation, says] : steps) {
    // A step without typing has nullptr here, which makes an empty std::function. Calling it would
    // throw, so it is tested first.
    if (before) before();
    EXPECT_EQ(operation(), says) << step;
  }
}

// ---------------------------------------------------------------------------------------------
// Notes

using Outcome = PuzzleGame::Outcome;

// A cell's notes as their tile numbers, "1 5 9", or "" for none.
std::string Tiles(NoteSet notes) {
  // Lists the numbers in ascending order whatever order the notes were made in, so 9 noted before
  // 5 still reads "5 9".
  std::string tiles;
  for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
    if (!notes.Has(tile)) continue;
    if (!tiles.empty()) tiles += ' ';
    tiles += std::to_string(tile);
  }
  return tiles;
}

TEST(Notes, ANoteGoesOnlyWhereThePlayerCouldPlaceATile) {
  using Setup = std::function<void(Player&)>;
  // Gives both ways of noting the same signature, so the table can hold either: one takes the tile
  // from the indicator, the other has its number bound in advance.
  const auto indicatorNote = [](PuzzleGame& g, int cell) { return g.ToggleIndicatorNote(cell); };
  const auto tileNote = [](int tile) {
    return [tile](PuzzleGame& g, int cell) { return g.ToggleNote(cell, tile); };
  };
  const struct {
    const char* where;
    Setup setup;
    std::function<Outcome(PuzzleGame&, int)> toggle;
    int cell;
    Outcome outcome;
    const char* notes;  // the cell's notes afterwards; nullptr for a cell off the board
  } cases[] = {
      {"an empty cell", [](Player& t) { t.Playing(); }, indicatorNote, 0, Outcome::NoteAdded, "5"},
      {"an empty cell, the note already there",
       [](Player& t) {
         t.Playing();
         t.game.ToggleIndicatorNote(0);
       },
       indicatorNote, 0, Outcome::NoteRemoved, ""},
      {"beside another tile's note",
       [](Player& t) {
         t.Playing();
         t.game.ToggleNote(0, 9);
       },
       indicatorNote, 0, Outcome::NoteAdded, "5 9"},
      {"any tile by its number", [](Player& t) { t.Playing(); }, tileNote(9), 0, Outcome::NoteAdded,
       "9"},
      {"a given", [](Player& t) { t.Playing(); }, indicatorNote, 10, Outcome::Nothing, ""},
      {"a filled cell",
       [](Player& t) {
         t.Playing();
         t.game.ClickCell(40);
       },
       indicatorNote, 40, Outcome::Nothing, ""},
      {"under the answer",
       [](Player& t) {
         t.Playing();
         t.game.ToggleAnswer();
       },
       indicatorNote, 0, Outcome::Nothing, ""},
      {"the answer shown and hidden again",
       [](Player& t) {
         t.Playing();
         t.game.ToggleAnswer();
         t.game.ToggleAnswer();
       },
       indicatorNote, 0, Outcome::NoteAdded, "5"},
      {"before a problem, under the start-up overlays", [](Player& t) { t.SelectTile(kGaku); },
       indicatorNote, 0, Outcome::Nothing, ""},
      {"before a problem, the overlays hidden",
       [](Player& t) {
         t.SelectTile(kGaku);
         t.game.ToggleAnswer();
       },
       indicatorNote, 0, Outcome::Nothing, ""},
      {"before a problem, after problem 3",
       [](Player& t) {
         // A started attempt is not enough for a note: problem 3 leaves the board without a
         // puzzle, so there is no cell to note.
         t.SelectTile(kGaku);
         t.SetProblem("3");
       },
       indicatorNote, 0, Outcome::Nothing, ""},
      {"after the tenth miss",
       [](Player& t) {
         t.Playing();
         t.MissTenTimes();
       },
       indicatorNote, 0, Outcome::Nothing, ""},
      {"after the tenth miss, a fresh attempt on the same board",
       [](Player& t) {
         t.Playing();
         t.MissTenTimes();
         // Setting a problem that is not in the book clears the misses but keeps the board, so
         // noting works again in the same cells.
         t.SetProblem("3");
       },
       indicatorNote, 0, Outcome::NoteAdded, "5"},
      {"the indicator unchosen", [](Player& t) { t.SetProblem("1"); }, indicatorNote, 0,
       Outcome::Nothing, ""},
      {"the indicator chosen from itself, unchosen",
       [](Player& t) {
         t.SetProblem("1");
         t.SelectTile(kIndicatorIndex);
       },
       indicatorNote, 0, Outcome::Nothing, ""},
      {"the indicator chosen from itself, showing 学",
       [](Player& t) {
         t.Playing();
         t.SelectTile(kIndicatorIndex);
       },
       indicatorNote, 0, Outcome::NoteAdded, "5"},
      {"another palette tile pressed, not clicked",
       [](Player& t) {
         t.Playing();
         // The press moves SelectedIndex to 7, but the indicator still shows 学, so the note must
         // be 5 and not 8.
         t.game.PressPaletteTile(7);
       },
       indicatorNote, 0, Outcome::NoteAdded, "5"},
      {"tile number 0", [](Player& t) { t.Playing(); }, tileNote(0), 0, Outcome::Nothing, ""},
      {"tile number 10", [](Player& t) { t.Playing(); }, tileNote(10), 0, Outcome::Nothing, ""},
      {"cell -1", [](Player& t) { t.Playing(); }, indicatorNote, -1, Outcome::Nothing, nullptr},
      {"cell 81", [](Player& t) { t.Playing(); }, indicatorNote, 81, Outcome::Nothing, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Built afresh for each row, so that no setup leaks into the next one.
    Player t;
    c.setup(t);
    const ScreenState before = t.screen();
    const int beepsBefore = t.beeps;
    // The counters and the selected index are read from the game as well, because comparing
    // screens alone might not reveal a change in them.
    const std::int16_t misses = t.game.MissCount();
    const std::int16_t empty = t.game.EmptyCount();
    const std::int16_t selected = t.game.SelectedIndex();
    EXPECT_EQ(c.toggle(t.game, c.cell), c.outcome);
    // Nothing but that one cell's notes changes: a note is no placement.
    ScreenState expected = before;
    // Cells -1 and 81 have no entry in the notes array, so those rows skip the lookup and expect
    // the screen to stay wholly unchanged.
    if (c.notes != nullptr) {
      EXPECT_EQ(Tiles(t.screen().notes[c.cell]), c.notes);
      expected.notes[c.cell] = t.screen().notes[c.cell];
    }
    EXPECT_EQ(t.screen(), expected);
    EXPECT_EQ(t.beeps, beepsBefore);
    EXPECT_EQ(t.game.MissCount(), misses);
    EXPECT_EQ(t.game.EmptyCount(), empty);
    EXPECT_EQ(t.game.SelectedIndex(), selected);
  }
}

TEST(Notes, TheNoteIsTheTileWhoseColourTheIndicatorShows) {
  Player p;
  EXPECT_EQ(IndicatorTile(p.screen()), std::nullopt);
  p.SetProblem("1");
  for (int index = 0; index < kPaletteTileCount; ++index) {
    p.SelectTile(index);
    EXPECT_EQ(IndicatorTile(p.screen()), index + 1);
    // Each tile is toggled once on the same cell, so after the loop it must hold all nine notes.
    p.game.ToggleIndicatorNote(0);
  }
  EXPECT_EQ(Tiles(p.screen().notes[0]), "1 2 3 4 5 6 7 8 9");
  // On problem 2 the indicator keeps problem 1's picture, but its colour is still tile 5's.
  p.Playing();
  p.SetProblem("2");
  EXPECT_EQ(IndicatorTile(p.screen()), kGakuTile);
  p.game.ToggleIndicatorNote(1);
  EXPECT_EQ(Tiles(p.screen().notes[1]), "5");
}

TEST(Notes, APlacementRubsOutItsTileInItsRowColumnAndBlock) {
  Player p;
  p.SetProblem("1");
  p.NoteEverything();
  p.SelectTile(kGaku);
  ASSERT_EQ(p.game.ClickCell(6), Outcome::Placed);  // row 0, column 6, the top right block
  // The three groups are written out by hand, so that the expected result does not lean on the
  // game's own arithmetic. The column, for example, goes up in steps of 9 from 6 to 78.
  const std::vector<int> row{0, 1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<int> column{6, 15, 24, 33, 42, 51, 60, 69, 78};
  const std::vector<int> block{6, 7, 8, 15, 16, 17, 24, 25, 26};
  const auto in = [](const std::vector<int>& cells, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
  };
  for (int cell = 0; cell < kCellCount; ++cell) {
    const bool empty = p.screen().cells[cell].colour == kEmptyColour;
    const bool peer = in(row, cell) || in(column, cell) || in(block, cell);
    // Filled cells have no notes, and that includes cell 6, which loses all of its own on being
    // filled. Empty cells that share its row, column or block lose only the 5, and the rest keep
    // all nine.
    const char* expected = !empty ? "" : peer ? "1 2 3 4 6 7 8 9" : "1 2 3 4 5 6 7 8 9";
    EXPECT_EQ(Tiles(p.screen().notes[cell]), expected) << "cell " << cell;
  }
  EXPECT_EQ(p.game.MissCount(), 0);
  EXPECT_EQ(p.beeps, 0);
}

TEST(Notes, OnlyAPlacementOrANewBoardRubsNotesOut) {
  using Step = std::function<void(Player&)>;
  const struct {
    const char* what;
    Step step;
    bool kept;
  } cases[] = {
      {"a miss on a noted cell", [](Player& t) { t.game.ClickCell(0); }, true},
      {"a miss on a given", [](Player& t) { t.game.ClickCell(10); }, true},
      {"the tenth miss", [](Player& t) { t.MissTenTimes(); }, true},
      {"a tick", [](Player& t) { t.game.Tick(); }, true},
      {"the answer shown", [](Player& t) { t.game.ToggleAnswer(); }, true},
      {"the answer shown and hidden",
       [](Player& t) {
         t.game.ToggleAnswer();
         t.game.ToggleAnswer();
       },
       true},
      {"▲", [](Player& t) { t.game.ProblemUp(); }, true},
      {"▼", [](Player& t) { t.game.ProblemDown(); }, true},
      {"another tile chosen", [](Player& t) { t.SelectTile(2); }, true},
      {"problem 3 set", [](Player& t) { t.SetProblem("3"); }, true},
      {"a problem number refused", [](Player& t) { t.SetProblem("abc"); }, true},
      {"problem 1 set again", [](Player& t) { t.SetProblem("1"); }, false},
      {"problem 2 set", [](Player& t) { t.SetProblem("2"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player t;
    t.SetProblem("1");
    t.NoteEverything();
    // 少 is tile 1, which is wrong for cell 0, so the clicks in the table are misses and not
    // placements, which would rub notes out.
    t.SelectTile(kShou);
    const std::array<NoteSet, kCellCount> notes = t.screen().notes;
    c.step(t);
    if (c.kept) {
      EXPECT_EQ(t.screen().notes, notes);
    } else {
      // Setting problem 1 again lays its board anew, so the notes go even though the puzzle is the
      // same.
      EXPECT_EQ(t.screen().notes, (std::array<NoteSet, kCellCount>{}));
    }
  }
}

}  // namespace
}  // namespace minaseria
