// Nanoseconds per game operation, each measured from a prepared state that is checked before
// and after timing, so a change in the rules cannot quietly turn one path into another.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "puzzle_game.h"

namespace minaseria {
namespace {

// Copies of the prepared game are made outside the timed region in batches this large, so the
// cost of pausing the clock is spread thin.
constexpr int kBatch = 256;

// Verify and the closing check in MeasureOnCopies both add to this, and main turns any non-zero
// count into exit status 1. An error reported to the library would not change the exit status by
// itself.
int setupFailures = 0;
// Shared by all games, since the callback captures nothing and copies of a game report here too.
// Preparing a state may also beep, so only the difference between two readings has a meaning.
long beepCount = 0;

PuzzleGame NewGame() {
  PuzzleGame game([] { ++beepCount; });
  game.StartUp();
  return game;
}

// The number is typed into the field first because SetProblem takes no argument and works from
// what the field holds.
PuzzleGame GameWithProblem(const std::string& number) {
  PuzzleGame game = NewGame();
  game.EditField(PuzzleGame::TextField::Problem, number);
  game.SetProblem();
  return game;
}

const Problem& ProblemOne() {
  return *PuzzleBook::Find(1);
}

// Both steps are needed, in this order: the press makes the tile the selected one, and the click
// then puts it in the indicator. The index counts from 0.
void SelectTile(PuzzleGame& game, int paletteIndex) {
  game.PressPaletteTile(paletteIndex);
  game.ClickPaletteTile(paletteIndex);
}

// A given of 0 marks an empty cell. Callers use the result as an index straight away, so problem 1
// must have at least one empty cell.
int FirstEmptyCell() {
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (ProblemOne().givens[cell] == 0) return cell;
  }
  return -1;
}

int LastEmptyCell() {
  for (int cell = kCellCount - 1; cell >= 0; --cell) {
    if (ProblemOne().givens[cell] == 0) return cell;
  }
  return -1;
}

// The solution stores tiles counted from 1 while the palette counts from 0, so a solution tile of
// 9 gives index 8.
int SolutionIndex(int cell) {
  return ProblemOne().solution[cell] - 1;
}

// Problem 1 on the board and the right tile for `cell` in the indicator.
PuzzleGame ReadyToPlace(int cell) {
  PuzzleGame game = GameWithProblem("1");
  SelectTile(game, SolutionIndex(cell));
  return game;
}

// Problem 1 with the wrong tile for `cell` in the indicator.
PuzzleGame ReadyToMiss(int cell) {
  PuzzleGame game = GameWithProblem("1");
  // The next tile along is sure to be wrong, and the remainder keeps it inside the palette: with
  // nine tiles, index 8 wraps round to 0.
  SelectTile(game, (SolutionIndex(cell) + 1) % kPaletteTileCount);
  return game;
}

PuzzleGame AfterTenMisses() {
  const int cell = FirstEmptyCell();
  PuzzleGame game = ReadyToMiss(cell);
  // A miss leaves the cell empty and the tile selected, so the same cell can be clicked again
  // until the limit is reached.
  for (int i = 0; i < kMissLimit; ++i) game.ClickCell(cell);
  return game;
}

// Problem 1 with every empty cell but the last filled and its tile selected.
PuzzleGame OneCellLeft() {
  const int last = LastEmptyCell();
  PuzzleGame game = GameWithProblem("1");
  // Stopping before `last` is enough, because every cell after it is a given.
  for (int cell = 0; cell < last; ++cell) {
    if (ProblemOne().givens[cell] != 0) continue;
    SelectTile(game, SolutionIndex(cell));
    game.ClickCell(cell);
  }
  // Selecting the final tile here leaves a single ClickCell to be timed, the one that completes
  // the board.
  SelectTile(game, SolutionIndex(last));
  return game;
}

// Problem 1 ready to place `cell`, with every tile noted in every empty cell.
PuzzleGame ReadyToPlaceAmongNotes(int cell) {
  PuzzleGame game = ReadyToPlace(cell);
  // Toggling sets these notes because a newly set problem has none. Each pair of cell and tile
  // must come up once, as a second toggle would take the note away again.
  for (int other = 0; other < kCellCount; ++other) {
    for (int tile = 1; tile <= kPaletteTileCount; ++tile) game.ToggleNote(other, tile);
  }
  return game;
}

// Whether any cell of `cell`'s row holds a note of `tile`.
bool RowHasNote(const PuzzleGame& game, int cell, int tile) {
  // Integer division drops the column: with a side of 9, cell 31 gives 31 / 9 * 9 = 27, and the
  // loop covers cells 27 to 35.
  const int rowStart = cell / kSide * kSide;
  for (int other = rowStart; other < rowStart + kSide; ++other) {
    if (game.Screen().notes[other].Has(tile)) return true;
  }
  return false;
}

// SetProblem is deliberately not called, so the typed number is still pending when the timed
// operation starts.
PuzzleGame WithProblemText(const std::string& text) {
  PuzzleGame game = NewGame();
  game.EditField(PuzzleGame::TextField::Problem, text);
  return game;
}

// Time passes through direct calls to Tick, one per second of play, so the state does not depend
// on a real clock.
PuzzleGame PlayingAt(int seconds) {
  PuzzleGame game = GameWithProblem("1");
  for (int i = 0; i < seconds; ++i) game.Tick();
  return game;
}

// What one operation must do: the exact number of beeps it makes, a condition on the game
// afterwards, and the words that name the state in an error.
struct Outcome {
  long beeps;
  std::function<bool(const PuzzleGame&)> holds;
  const char* what;
};

// Checks that `op` on a copy of `prepared` gives `expected`; on failure the benchmark is
// reported as an error and the program exits non-zero.
bool Verify(benchmark::State& state, const PuzzleGame& prepared,
            const std::function<void(PuzzleGame&)>& op, const Outcome& expected) {
  PuzzleGame game = prepared;
  const long before = beepCount;
  op(game);
  // Beeps made while the state was being prepared fall before the first reading and are left out.
  const long beeps = beepCount - before;
  if (beeps == expected.beeps && expected.holds(game)) return true;
  ++setupFailures;
  const std::string error = std::string("not the named state: ") + expected.what +
                            " (beeps: " + std::to_string(beeps) + ")";
  // This marks the run as failed but does not leave the benchmark function, so the caller must act
  // on the false result.
  state.SkipWithError(error.c_str());
  return false;
}

// Runs `op` once per iteration on a fresh copy of `prepared`; only the operation is timed.
void MeasureOnCopies(benchmark::State& state, const PuzzleGame& prepared,
                     const std::function<void(PuzzleGame&)>& op, const Outcome& expected) {
  if (!Verify(state, prepared, op, expected)) return;
  std::vector<PuzzleGame> games;
  games.reserve(kBatch);
  // Read after Verify, whose trial run may have beeped as well.
  const long beepsBefore = beepCount;
  long operations = 0;
  // Each pass counts as kBatch iterations, which makes the reported time a time per operation. The
  // total is rounded up to whole batches: 1000 requested iterations take four passes and 1024
  // operations, so the operations are counted separately.
  while (state.KeepRunningBatch(kBatch)) {
    state.PauseTiming();
    // The last pass has changed every game, so all are overwritten. Without this, a second click
    // would meet a filled cell and take another path.
    games.assign(kBatch, prepared);
    state.ResumeTiming();
    for (PuzzleGame& game : games) op(game);
    // Makes the compiler treat the games' memory as read here, so it cannot drop writes that
    // nothing else uses.
    benchmark::ClobberMemory();
    operations += kBatch;
  }
  const long beeps = beepCount - beepsBefore;
  // The beep total covers every operation, while the condition is tested on the last copy alone.
  // With one beep expected and 1024 operations, the total must be exactly 1024.
  if (beeps != expected.beeps * operations || !expected.holds(games.back())) {
    ++setupFailures;
    state.SkipWithError((std::string("state changed while measuring: ") + expected.what).c_str());
  }
}

// The floor under every figure above: the same loop over fresh copies with no operation.
void BM_NoOperation(benchmark::State& state) {
  const PuzzleGame prepared = GameWithProblem("1");
  std::vector<PuzzleGame> games;
  while (state.KeepRunningBatch(kBatch)) {
    state.PauseTiming();
    games.assign(kBatch, prepared);
    state.ResumeTiming();
    // Keeps the otherwise empty loop from being optimised away.
    for (PuzzleGame& game : games) benchmark::DoNotOptimize(game);
    benchmark::ClobberMemory();
  }
}

// Starts from a bare game rather than NewGame, which has already called StartUp.
void BM_StartUp(benchmark::State& state) {
  MeasureOnCopies(state, PuzzleGame([] { ++beepCount; }), [](PuzzleGame& g) { g.StartUp(); },
                  {0, [](const PuzzleGame& g) { return g.Screen().timeText == "-1:-1:-1"; },
                   "start-up shows -1:-1:-1"});
}

void BM_SetProblem(benchmark::State& state) {
  // The field is left as start-up fills it, and the check relies on that leading to problem 1,
  // whose first cell is empty.
  MeasureOnCopies(state, NewGame(), [](PuzzleGame& g) { g.SetProblem(); },
                  {0,
                   [](const PuzzleGame& g) {
                     return g.Screen().cells[0].colour == kEmptyColour &&
                            g.Screen().message == kSetProblemMessage;
                   },
                   "problem 1 on the board"});
}

void BM_SetProblemWithoutBookEntry(benchmark::State& state) {
  MeasureOnCopies(state, WithProblemText("3"), [](PuzzleGame& g) { g.SetProblem(); },
                  {0,
                   [](const PuzzleGame& g) {
                     return g.Screen().timerInterval == kClockInterval &&
                            g.Screen().timeText == " 0: 0: 0" && g.Screen().overlays[0].visible;
                   },
                   "attempt reset, board untouched"});
}

void BM_ToggleAnswer(benchmark::State& state) {
  MeasureOnCopies(
      state, GameWithProblem("1"), [](PuzzleGame& g) { g.ToggleAnswer(); },
      {0, [](const PuzzleGame& g) { return g.Screen().overlays[80].visible; }, "answer shown"});
}

void BM_ProblemUp(benchmark::State& state) {
  MeasureOnCopies(
      state, WithProblemText("50"), [](PuzzleGame& g) { g.ProblemUp(); },
      {0, [](const PuzzleGame& g) { return g.Screen().problemText == "51"; }, "50 steps up to 51"});
}

void BM_ProblemDown(benchmark::State& state) {
  MeasureOnCopies(state, WithProblemText("50"), [](PuzzleGame& g) { g.ProblemDown(); },
                  {0, [](const PuzzleGame& g) { return g.Screen().problemText == "49"; },
                   "50 steps down to 49"});
}

void BM_PressPaletteTile(benchmark::State& state) {
  MeasureOnCopies(
      state, GameWithProblem("1"), [](PuzzleGame& g) { g.PressPaletteTile(4); },
      {0, [](const PuzzleGame& g) { return g.SelectedIndex() == 4; }, "tile 4 selected"});
}

void BM_ClickPaletteTile(benchmark::State& state) {
  PuzzleGame prepared = GameWithProblem("1");
  // The press belongs to the preparation, so the click is timed alone.
  prepared.PressPaletteTile(4);
  MeasureOnCopies(state, prepared, [](PuzzleGame& g) { g.ClickPaletteTile(4); },
                  {0,
                   [](const PuzzleGame& g) {
                     return g.Screen().palette[kIndicatorIndex] == g.Screen().palette[4];
                   },
                   "tile 4 in the indicator"});
}

void BM_ClickCellAccepted(benchmark::State& state) {
  const int cell = FirstEmptyCell();
  MeasureOnCopies(state, ReadyToPlace(cell), [cell](PuzzleGame& g) { g.ClickCell(cell); },
                  {0,
                   [cell](const PuzzleGame& g) {
                     // The remaining empty cells show that this was an ordinary placement and not
                     // the completing one, which BM_ClickCellCompleting measures.
                     return g.Screen().cells[cell].colour == kPaletteColours[SolutionIndex(cell)] &&
                            g.MissCount() == 0 && g.EmptyCount() > 0;
                   },
                   "placement accepted, board not complete"});
}

// A placement that rubs its tile out of the notes of twenty cells.
void BM_ClickCellAcceptedAmongNotes(benchmark::State& state) {
  const int cell = FirstEmptyCell();
  // Notes count tiles from 1 and the colour table from 0, hence the + 1 here and the - 1 in the
  // check.
  const int tile = SolutionIndex(cell) + 1;
  MeasureOnCopies(state, ReadyToPlaceAmongNotes(cell), [cell](PuzzleGame& g) { g.ClickCell(cell); },
                  {0,
                   [cell, tile](const PuzzleGame& g) {
                     return g.Screen().cells[cell].colour == kPaletteColours[tile - 1] &&
                            !RowHasNote(g, cell, tile) && g.Screen().notes[cell].IsEmpty();
                   },
                   "placement accepted, its tile rubbed out of its row's notes"});
}

void BM_ClickCellMiss(benchmark::State& state) {
  const int cell = FirstEmptyCell();
  MeasureOnCopies(state, ReadyToMiss(cell), [cell](PuzzleGame& g) { g.ClickCell(cell); },
                  {1,
                   [cell](const PuzzleGame& g) {
                     return g.MissCount() == 1 && g.Screen().cells[cell].colour == kEmptyColour;
                   },
                   "one miss, cell still empty"});
}

void BM_ClickCellAfterTenthMiss(benchmark::State& state) {
  const int cell = FirstEmptyCell();
  // Expecting no beep separates this path from an ordinary miss, which beeps once. The count must
  // also stay at the limit.
  MeasureOnCopies(state, AfterTenMisses(), [cell](PuzzleGame& g) { g.ClickCell(cell); },
                  {0,
                   [](const PuzzleGame& g) {
                     return g.MissCount() == kMissLimit &&
                            g.Screen().message == kTooManyMissesMessage;
                   },
                   "ten misses, click only refreshes the fields"});
}

void BM_ClickCellCompleting(benchmark::State& state) {
  const int cell = LastEmptyCell();
  MeasureOnCopies(state, OneCellLeft(), [cell](PuzzleGame& g) { g.ClickCell(cell); },
                  {1,
                   [](const PuzzleGame& g) {
                     // No Tick is called in the preparation, so the message must report a time of
                     // zero. An interval of 0 means that the clock has stopped.
                     return g.EmptyCount() == 0 && g.Screen().timerInterval == 0 &&
                            g.Screen().message == "正解です。時間は 0: 0: 0でした。";
                   },
                   "last cell filled, success message"});
}

void BM_ToggleNote(benchmark::State& state) {
  const int cell = FirstEmptyCell();
  MeasureOnCopies(state, GameWithProblem("1"), [cell](PuzzleGame& g) { g.ToggleNote(cell, 5); },
                  {0, [cell](const PuzzleGame& g) { return g.Screen().notes[cell].Has(5); },
                   "tile 5 noted in an empty cell"});
}

void BM_ToggleIndicatorNote(benchmark::State& state) {
  const int cell = FirstEmptyCell();
  PuzzleGame prepared = GameWithProblem("1");
  // Palette index 8 is tile 9, the note the check looks for.
  SelectTile(prepared, 8);
  MeasureOnCopies(state, prepared, [cell](PuzzleGame& g) { g.ToggleIndicatorNote(cell); },
                  {0, [cell](const PuzzleGame& g) { return g.Screen().notes[cell].Has(9); },
                   "the indicator's tile 9 noted in an empty cell"});
}

void BM_Tick(benchmark::State& state) {
  // 207 seconds are 3 minutes 27 seconds, so the timed tick must show 28.
  MeasureOnCopies(state, PlayingAt(207), [](PuzzleGame& g) { g.Tick(); },
                  {0, [](const PuzzleGame& g) { return g.Screen().timeText == " 0: 3: 28"; },
                   "207 s ticks to 0: 3: 28"});
}

// A benchmark runs only if it is registered here, so a new function needs its own line.
BENCHMARK(BM_NoOperation);
BENCHMARK(BM_StartUp);
BENCHMARK(BM_SetProblem);
BENCHMARK(BM_SetProblemWithoutBookEntry);
BENCHMARK(BM_ToggleAnswer);
BENCHMARK(BM_ProblemUp);
BENCHMARK(BM_ProblemDown);
BENCHMARK(BM_PressPaletteTile);
BENCHMARK(BM_ClickPaletteTile);
BENCHMARK(BM_ClickCellAccepted);
BENCHMARK(BM_ClickCellAcceptedAmongNotes);
BENCHMARK(BM_ClickCellMiss);
BENCHMARK(BM_ClickCellAfterTenthMiss);
BENCHMARK(BM_ClickCellCompleting);
BENCHMARK(BM_ToggleNote);
BENCHMARK(BM_ToggleIndicatorNote);
BENCHMARK(BM_Tick);

}  // namespace
}  // namespace minaseria

// Written out instead of using BENCHMARK_MAIN, so that failed state checks can set the exit
// status.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows from argv, so whatever is left is a mistake and ends
  // the program before anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (minaseria::setupFailures != 0) {
    std::fprintf(stderr, "%d benchmark(s) did not measure the state they name\n",
                 minaseria::setupFailures);
    return 1;
  }
  return 0;
}
