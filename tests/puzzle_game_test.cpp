#include "puzzle_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace minaseria {
namespace {

class PuzzleGameTest : public testing::Test {
 protected:
  PuzzleGameTest() : game([this] { ++beeps; }) { game.StartUp(); }

  const ScreenState& screen() const { return game.Screen(); }

  void SetProblem(const std::string& text) {
    game.EditField(PuzzleGame::TextField::Problem, text);
    game.SetProblem();
  }

  void SelectTile(int index) {
    game.PressPaletteTile(index);
    game.ClickPaletteTile(index);
  }

  // Fills every empty cell from the solution, each with the right tile selected; returns what
  // each placement did, in order.
  std::vector<PuzzleGame::Outcome> FillEveryEmptyCell(const Problem& problem) {
    std::vector<PuzzleGame::Outcome> outcomes;
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (screen().cells[cell].colour != kEmptyColour) continue;
      SelectTile(problem.solution[cell] - 1);
      outcomes.push_back(game.ClickCell(cell));
    }
    return outcomes;
  }

  int EmptyCellCount() const {
    return static_cast<int>(
        std::count_if(screen().cells.begin(), screen().cells.end(),
                      [](const PictureBox& b) { return b.colour == kEmptyColour; }));
  }

  int beeps = 0;
  PuzzleGame game;
};

TEST(InitialScreen, MatchesTheNewWindow) {
  const ScreenState screen = InitialScreen();
  for (int cell = 0; cell < kCellCount; ++cell) {
    EXPECT_EQ(screen.cells[cell], (PictureBox{kSystemDefaultColour, BlankImage()}));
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

TEST(Colours, SystemDefaultNeverEqualsAnExplicitColour) {
  EXPECT_TRUE(kSystemDefaultColour.IsSystemDefault());
  for (Colour colour : kPaletteColours) {
    EXPECT_NE(colour, kSystemDefaultColour);
    EXPECT_NE(colour, kEmptyColour);
    EXPECT_EQ(std::count(kPaletteColours.begin(), kPaletteColours.end(), colour), 1);
  }
  EXPECT_NE(ExplicitColour(0x8000000F), kSystemDefaultColour);
  EXPECT_EQ(ExplicitColour(0x000080FF).Red(), 255);
  EXPECT_EQ(ExplicitColour(0x000080FF).Green(), 128);
  EXPECT_EQ(ExplicitColour(0x000080FF).Blue(), 0);
}

TEST_F(PuzzleGameTest, StartUpStopsTheTimerAndShowsMinusOne) {
  EXPECT_EQ(screen().timerInterval, 0);
  EXPECT_EQ(screen().timeText, "-1:-1:-1");
  EXPECT_EQ(game.ElapsedSeconds(), -1);
  EXPECT_EQ(game.TimeText(), "-1:-1:-1");
  EXPECT_EQ(beeps, 0);
}

TEST_F(PuzzleGameTest, SetProblemOnePutsItOnTheBoard) {
  const unsigned startsBefore = screen().timerStarts;
  SetProblem("1");
  const Problem& problem = *PuzzleBook::Find(1);
  for (int cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(screen().cells[cell], (PictureBox{kEmptyColour, BlankImage()})) << cell;
  }
  EXPECT_EQ(screen().cells[10], screen().palette[3]);
  EXPECT_EQ(screen().cells[10].picture, TileImage::Tile(1, 3));
  for (int cell = 0; cell < kCellCount; ++cell) {
    const PictureBox& solution = screen().palette[problem.solution[cell] - 1];
    EXPECT_EQ(screen().overlays[cell], (PictureBox{solution.colour, solution.picture, false}));
  }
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
  const unsigned starts = screen().timerStarts;
  SetProblem("1");
  EXPECT_EQ(screen().timerInterval, 1000);
  EXPECT_EQ(screen().timerStarts, starts + 1);
  EXPECT_EQ(screen().timeText, " 0: 0: 0");
}

TEST_F(PuzzleGameTest, ProblemWithoutBookEntryResetsTheAttemptButNotTheBoard) {
  SetProblem("1");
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
  game.EditField(PuzzleGame::TextField::Miss, "typed");
  const ScreenState before = screen();
  EXPECT_EQ(game.ClickCell(40), Outcome::Nothing);  // would have been a placement
  EXPECT_EQ(beeps, 10);
  EXPECT_EQ(game.MissCount(), 10);
  ScreenState expected = before;
  expected.missText = "10";
  expected.timeText = " 0: 0: 2";
  EXPECT_EQ(screen(), expected);
}

TEST_F(PuzzleGameTest, WholeGameOnEachProblemEndsInSuccess) {
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    beeps = 0;
    SetProblem(std::to_string(number));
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
  EXPECT_EQ(screen(), playing);
}

TEST_F(PuzzleGameTest, CellClicksDoNothingBeforeAProblemIsOnTheBoard) {
  game.ToggleAnswer();  // hides the start-up overlays
  for (const PictureBox& overlay : screen().overlays) ASSERT_FALSE(overlay.visible);
  const ScreenState before = screen();
  for (int cell = 0; cell < kCellCount; ++cell) game.ClickCell(cell);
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
  EXPECT_EQ(game.SelectedIndex(), kIndicatorIndex);
  EXPECT_EQ(screen().palette[kIndicatorIndex], screen().palette[4]);
  game.ClickCell(40);
  EXPECT_EQ(screen().cells[40], screen().palette[4]);
}

TEST_F(PuzzleGameTest, IndicesOutsideTheBoardAndThePaletteAreIgnored) {
  SetProblem("1");
  SelectTile(4);
  const ScreenState before = screen();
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
  EXPECT_EQ(screen().palette[kIndicatorIndex],
            (PictureBox{kPaletteColours[4], TileImage::Tile(1, 4)}));
  EXPECT_EQ(screen().palette[4].picture, TileImage::Tile(2, 4));
  SelectTile(4);
  EXPECT_EQ(screen().palette[kIndicatorIndex].picture, TileImage::Tile(2, 4));
}

TEST_F(PuzzleGameTest, UpAndDownButtons) {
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
  EXPECT_EQ(screen().timerInterval, 1000);

  SelectTile(4);
  game.ClickCell(40);  // solves to 5
  EXPECT_EQ(screen().cells[40].colour, kPaletteColours[4]);
  game.ClickCell(40);  // now filled
  EXPECT_EQ(game.MissCount(), 1);
  EXPECT_EQ(screen().missText, "1");
  EXPECT_EQ(screen().timeText, " 9: 6: 7");
  EXPECT_EQ(beeps, 1);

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
    if (before) before();
    EXPECT_EQ(operation(), says) << step;
  }
}

}  // namespace
}  // namespace minaseria
