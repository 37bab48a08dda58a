/*
 * Compares the exact Japanese words for move outcomes, board cells, palette tiles, the indicator
 * and the zoom with tables of expected text. The game tables pair a label with a function that
 * makes the moves; the resulting ScreenState then goes to the naming functions, so a failure may
 * come from the rules as well as from the wording. Small helpers keep the order the moves need:
 * the number is typed before the problem is set, and a tile is chosen before a cell is clicked or
 * a note toggled.
 */
#include "spoken_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "kanji.h"
#include "puzzle_game.h"

// The words a screen reader is given, on screens that real moves produce: each case plays a
// fresh game from start-up.

namespace minaseria {
namespace {

using Outcome = PuzzleGame::Outcome;
using Moves = std::function<void(PuzzleGame&)>;

// Problem 1: 学 is palette tile 4 and solves cell 40; cell 10 is the given 老; cell 1 solves to
// 少, palette tile 0.
constexpr int kGaku = 4;
constexpr int kShou = 0;

// Returns the same game, so that a case can chain its next move, as in SetProblem(g, "1").Tick().
// The outcome of setting the problem is dropped here: a case that is about that outcome calls the
// game directly.
PuzzleGame& SetProblem(PuzzleGame& game, const char* number) {
  game.EditField(PuzzleGame::TextField::Problem, number);
  game.SetProblem();
  return game;
}

// A palette click takes two calls, the press and then the click, and the click's outcome is the
// one handed back. The index counts palette boxes from 0.
Outcome Choose(PuzzleGame& game, int index) {
  game.PressPaletteTile(index);
  return game.ClickPaletteTile(index);
}

// Every empty cell of problem 1 but `last` takes its solution tile.
void FillAllBut(PuzzleGame& game, int last) {
  const Problem& problem = *PuzzleBook::Find(1);
  for (int cell = 0; cell < kCellCount; ++cell) {
    // The screen is read again for each cell, so givens and cells that already hold a tile are
    // passed over by their colour. Clicking a given would count as a miss.
    if (cell == last || game.Screen().cells[cell].colour != kEmptyColour) continue;
    // Solutions count tiles from 1 and palette boxes count from 0: cell 40 of problem 1 has
    // solution 5, which is box 4, 学.
    Choose(game, problem.solution[cell] - 1);
    game.ClickCell(cell);
  }
}

PuzzleGame Played(const Moves& moves) {
  PuzzleGame game(nullptr);
  game.StartUp();
  // Cases about the start-up screen pass nullptr, which makes an empty std::function; calling that
  // would throw std::bad_function_call.
  if (moves) moves(game);
  return game;
}

// Each case hands back the outcome of its final move only. Where that move clicks no cell, 0 is
// passed as the cell. ▼ at problem 1 leaves the number at 1 yet still reports a step, so the
// number is spoken again.
TEST(SpokenNames, EachOutcomeInWords) {
  const struct {
    const char* step;
    std::function<Outcome(PuzzleGame&)> last;  // the move whose outcome is told, after start-up
    int cell;                                  // the cell that move clicked
    Outcome outcome;
    const char* words;
  } cases[] = {
      {"a tick", [](PuzzleGame& g) { return SetProblem(g, "1").Tick(); }, 0, Outcome::Nothing, ""},
      {"a problem number refused",
       [](PuzzleGame& g) {
         g.EditField(PuzzleGame::TextField::Problem, "abc");
         return g.SetProblem();
       },
       0, Outcome::Nothing, ""},
      {"学 chosen", [](PuzzleGame& g) { return Choose(SetProblem(g, "1"), kGaku); }, 0,
       Outcome::TileChosen, "選択した漢字 学"},
      {"学 placed",
       [](PuzzleGame& g) {
         Choose(SetProblem(g, "1"), kGaku);
         return g.ClickCell(40);
       },
       40, Outcome::Placed, "5行5列 学"},
      {"the last empty cell filled after 207 seconds",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         // 207 seconds are 3 minutes and 27 seconds, told as 0: 3: 27. They pass before the board
         // is filled, so that the time is already on the clock when the last tile solves the
         // problem.
         for (int second = 0; second < 207; ++second) g.Tick();
         FillAllBut(g, 1);
         Choose(g, kShou);
         return g.ClickCell(1);
       },
       1, Outcome::Solved, "1行2列 少 正解です。時間は 0: 3: 27でした。"},
      {"a click on a given", [](PuzzleGame& g) { return SetProblem(g, "1").ClickCell(10); }, 10,
       Outcome::Missed, "お手つき 1回"},
      {"the tenth miss",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         // Counting from 1 makes one miss fewer than the limit, nine for a limit of ten, so that
         // the click returned below is the one that reaches it.
         for (int miss = 1; miss < kMissLimit; ++miss) g.ClickCell(10);
         return g.ClickCell(10);
       },
       10, Outcome::TenthMiss, "お手つき 10回 お手つきを１０回したのでやり直しです。"},
      {"problem 2 set",
       [](PuzzleGame& g) {
         g.EditField(PuzzleGame::TextField::Problem, "2");
         return g.SetProblem();
       },
       0, Outcome::ProblemSet, kSetProblemMessage},
      {"▲ from 1", [](PuzzleGame& g) { return g.ProblemUp(); }, 0, Outcome::ProblemNumberStepped,
       "問題番号 2"},
      {"▼ from 1", [](PuzzleGame& g) { return g.ProblemDown(); }, 0, Outcome::ProblemNumberStepped,
       "問題番号 1"},
      {"the answer shown", [](PuzzleGame& g) { return SetProblem(g, "1").ToggleAnswer(); }, 0,
       Outcome::AnswerShown, "解答を表示しました"},
      {"the answer hidden again",
       [](PuzzleGame& g) {
         SetProblem(g, "1").ToggleAnswer();
         return g.ToggleAnswer();
       },
       0, Outcome::AnswerHidden, "解答を隠しました"},
      {"学 noted",
       [](PuzzleGame& g) {
         Choose(SetProblem(g, "1"), kGaku);
         return g.ToggleIndicatorNote(0);
       },
       0, Outcome::NoteAdded, "メモ 学 追加"},
      {"学 rubbed out",
       [](PuzzleGame& g) {
         Choose(SetProblem(g, "1"), kGaku);
         // The first toggle adds the note and the second, with the same tile still chosen, takes
         // it away.
         g.ToggleIndicatorNote(0);
         return g.ToggleIndicatorNote(0);
       },
       0, Outcome::NoteRemoved, "メモ 学 削除"},
      {"学's colour noted on problem 2, whose tile of that colour is 不",
       [](PuzzleGame& g) {
         Choose(SetProblem(g, "1"), kGaku);
         // The choice outlives the change of problem. The note follows the tile's colour, not the
         // kanji chosen: box 4 is 学 in problem 1 and 不 in problem 2.
         SetProblem(g, "2");
         return g.ToggleIndicatorNote(1);
       },
       1, Outcome::NoteAdded, "メモ 不 追加"},
  };
  // A set, because some outcomes have two cases, such as Nothing and NoteAdded. Its size can be
  // held against the last outcome's value plus one as long as Outcome counts up from 0 without
  // gaps.
  std::set<Outcome> told;
  for (const auto& c : cases) {
    PuzzleGame game = Played(nullptr);
    const Outcome outcome = c.last(game);
    // A wrong outcome ends the test here, as the words for another outcome would prove nothing;
    // wrong words alone let the remaining cases run.
    ASSERT_EQ(outcome, c.outcome) << c.step;
    EXPECT_EQ(SpokenOutcome(outcome, game.Screen(), c.cell), c.words) << c.step;
    told.insert(outcome);
  }
  // NoteRemoved is the last outcome: a new one needs its words here too.
  EXPECT_EQ(told.size(), static_cast<std::size_t>(Outcome::NoteRemoved) + 1);
}

// Cells are numbered from 0 along the rows, nine to a row, but spoken from 1: cell 22 is 2 * 9 +
// 4, so row 3, column 5. A shown answer is named in place of what lies under it, be that an empty
// cell or a given.
TEST(SpokenNames, CellsSayWhatCoversThem) {
  const struct {
    const char* screen;
    Moves moves;
    int cell;
    const char* words;
  } cases[] = {
      {"start-up, under its blank overlay", nullptr, 22, "3行5列 問題未設定"},
      {"start-up, the overlays hidden", [](PuzzleGame& g) { g.ToggleAnswer(); }, 22,
       "3行5列 問題未設定"},
      {"an empty cell", [](PuzzleGame& g) { SetProblem(g, "1"); }, 0, "1行1列 空き"},
      {"a given of set 1", [](PuzzleGame& g) { SetProblem(g, "1"); }, 10, "2行2列 老"},
      {"a given of set 2", [](PuzzleGame& g) { SetProblem(g, "2"); }, 8, "1行9列 軽"},
      {"a placed tile",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         Choose(g, kGaku);
         g.ClickCell(40);
       },
       40, "5行5列 学"},
      {"the answer over an empty cell",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         g.ToggleAnswer();
       },
       0, "1行1列 答え 朱"},
      {"the answer over a given",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         g.ToggleAnswer();
       },
       10, "2行2列 答え 老"},
  };
  // Without notes both names say the same.
  for (const auto& c : cases) {
    const PuzzleGame game = Played(c.moves);
    const ScreenState& screen = game.Screen();
    // This form sees just the cell and its overlay, so it cannot know of notes; the form below
    // takes the whole screen and can read them.
    EXPECT_EQ(CellSpokenName(c.cell, screen.cells[c.cell], screen.overlays[c.cell]), c.words)
        << c.screen;
    EXPECT_EQ(CellSpokenName(screen, c.cell), c.words) << c.screen;
  }
}

// Notes are noted in the order of the player's moves, but read in tile order.
void NoteGakuThenShou(PuzzleGame& game, int cell) {
  Choose(game, kGaku);
  game.ToggleIndicatorNote(cell);
  // The second choice replaces the first, so 少 is still the chosen tile when this returns, which
  // callers that toggle once more rely on.
  Choose(game, kShou);
  game.ToggleIndicatorNote(cell);
}

TEST(SpokenNames, CellsSayTheirNotesAfterTheirState) {
  const struct {
    const char* screen;
    Moves moves;
    int cell;
    const char* words;
  } cases[] = {
      {"two notes on another cell",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         NoteGakuThenShou(g, 1);
       },
       0, "1行1列 空き"},
      {"two notes, on their cell",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         NoteGakuThenShou(g, 0);
       },
       0, "1行1列 空き メモ 少 学"},
      {"one of them rubbed out",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         NoteGakuThenShou(g, 0);
         // 少 was chosen last, so this toggle removes its note and leaves 学.
         g.ToggleIndicatorNote(0);
       },
       0, "1行1列 空き メモ 学"},
      {"under the answer",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         NoteGakuThenShou(g, 0);
         // The shown answer silences the notes as well as the empty state.
         g.ToggleAnswer();
       },
       0, "1行1列 答え 朱"},
      {"after the tenth miss",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         NoteGakuThenShou(g, 0);
         // Reaching the miss limit starts the problem over, but the notes stay.
         for (int miss = 0; miss < kMissLimit; ++miss) g.ClickCell(10);
       },
       0, "1行1列 空き メモ 少 学"},
      {"on problem 2, in its kanji",
       [](PuzzleGame& g) {
         SetProblem(g, "2");
         NoteGakuThenShou(g, 80);
       },
       80, "9行9列 空き メモ 一 不"},
      {"学 placed in the same row",
       [](PuzzleGame& g) {
         SetProblem(g, "1");
         NoteGakuThenShou(g, 0);
         Choose(g, kGaku);
         // Cell 6 is in row 1, as cell 0 is. Placing 学 there strikes 学 from the notes of cell 0,
         // while the note 少 stays.
         g.ClickCell(6);
       },
       0, "1行1列 空き メモ 少"},
  };
  for (const auto& c : cases) {
    const PuzzleGame game = Played(c.moves);
    EXPECT_EQ(CellSpokenName(game.Screen(), c.cell), c.words) << c.screen;
  }
}

// A note is a move's news, as a placement is: a newer move may say it better.
TEST(SpokenNames, ANoteMayGiveWayToTheNextMove) {
  EXPECT_EQ(PriorityOf(Outcome::NoteAdded), SpokenPriority::Latest);
  EXPECT_EQ(PriorityOf(Outcome::NoteRemoved), SpokenPriority::Latest);
}

// What a printer hands on: a name stands for one word, and a word is written once.
TEST(SpokenNames, EveryWordHasItsOwnName) {
  std::set<std::string> names;
  std::set<std::string> texts;
  for (const SpokenWord& word : SpokenWords()) {
    // The second member that insert returns is false for a repeat. Names and texts are kept in
    // separate sets, so a name that equals some word's text is no clash.
    EXPECT_TRUE(names.insert(word.name).second) << word.name;
    EXPECT_TRUE(texts.insert(word.text).second) << word.text;
  }
}

// The tiles have kanji even before a problem is set: at start-up they are those of set 1, while
// the indicator says that none is chosen.
TEST(SpokenNames, PaletteTilesAndTheIndicator) {
  const struct {
    const char* screen;
    Moves moves;
    int tileSet;  // whose kanji the tiles say, in palette order (kanji_test proves them)
    const char* indicator;
  } cases[] = {
      {"start-up", nullptr, 1, "選択した漢字 なし"},
      {"problem 2, 成 chosen",
       [](PuzzleGame& g) {
         SetProblem(g, "2");
         Choose(g, 8);
       },
       2, "選択した漢字 成"},
  };
  for (const auto& c : cases) {
    const PuzzleGame game = Played(c.moves);
    const ScreenState& screen = game.Screen();
    const TileSet tiles = TileSetFor(c.tileSet);
    for (int i = 0; i < kPaletteTileCount; ++i) {
      EXPECT_EQ(PaletteTileSpokenName(screen.palette[i]), KanjiOf(tiles[i]))
          << c.screen << " " << i;
    }
    EXPECT_EQ(IndicatorSpokenName(screen.palette[kIndicatorIndex]), c.indicator) << c.screen;
  }
  // A default PictureBox holds no tile, and is named with the same word that ends the indicator's
  // text at start-up.
  EXPECT_EQ(PaletteTileSpokenName(PictureBox{}), "なし");
}

// A fraction is spoken only where there is one: 0.625 gives 62.5, but 1.25 gives 125 and not
// 125.0. The factors here are exact in binary, so no case depends on rounding.
TEST(SpokenNames, TheZoomAsAPercentage) {
  const struct {
    double zoom;
    const char* words;
  } cases[] = {
      {0.5, "表示倍率 50 %"}, {0.625, "表示倍率 62.5 %"}, {0.875, "表示倍率 87.5 %"},
      {1, "表示倍率 100 %"},  {1.25, "表示倍率 125 %"},   {2.5, "表示倍率 250 %"},
      {3, "表示倍率 300 %"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZoomSpokenText(c.zoom), c.words) << c.zoom;
}

}  // namespace
}  // namespace minaseria
