/*
 * Runs one puzzle attempt by changing a single ScreenState and reporting each player action as an
 * Outcome. The rules read their facts back from that screen by colour: a cell in kEmptyColour is
 * empty, its overlay holds its solution, and the indicator box of the palette holds the tile to
 * place. SetProblem fills the board, a palette press and click load the indicator, and ClickCell
 * compares it with the overlay. The miss count and the elapsed time live beside the screen, which
 * only receives them as text.
 */
#include "puzzle_game.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "problem_number.h"
#include "time_text.h"

namespace minaseria {
namespace {

std::string SolvedMessage(const std::string& timeText) {
  return "正解です。時間は" + timeText + "でした。";
}

bool IsCellIndex(int cell) {
  return cell >= 0 && cell < kCellCount;
}
bool IsTileNumber(int tile) {
  return tile >= 1 && tile <= kPaletteTileCount;
}
bool IsPaletteIndex(int index) {
  return index >= 0 && index < kPaletteBoxCount;
}

constexpr int kBlockSide = 3;

// Calls `visit` on each cell of the row, the column and the block of `cell`; `cell` itself
// three times.
template <typename Visit>
void ForEachCellOfItsUnits(int cell, Visit visit) {
  const int row = cell / kSide, column = cell % kSide;
  // The top left cell of the block. Cell 50 is row 5, column 5, so the corner is 3 * 9 + 3 = 30; i
  // = 5 then visits 30 + 9 + 2 = 41.
  const int blockCorner = (row - row % kBlockSide) * kSide + column - column % kBlockSide;
  for (int i = 0; i < kSide; ++i) {
    visit(row * kSide + i);
    visit(i * kSide + column);
    visit(blockCorner + i / kBlockSide * kSide + i % kBlockSide);
  }
}

// The operations show or hide all 81 overlays together, so they share one visibility and any
// overlay reads for all. The answer toggle reads overlay 1: that one decides, should a screen
// handed to the game ever mix them.
constexpr int kVisibilityOverlay = 1;

}  // namespace

PuzzleGame::PuzzleGame(Beep beep, ScreenState initial)
    : beep_(std::move(beep)), screen_(std::move(initial)) {}

// Stores the text unparsed. Typing into the miss or time field never alters the counts behind
// them; the next click on a cell overwrites both.
void PuzzleGame::EditField(TextField field, std::string text) {
  switch (field) {
    case TextField::Problem:
      screen_.problemText = std::move(text);
      break;
    case TextField::Miss:
      screen_.missText = std::move(text);
      break;
    case TextField::Time:
      screen_.timeText = std::move(text);
      break;
  }
}

PuzzleGame::Outcome PuzzleGame::StartUp() {
  screen_.timerInterval = 0;
  // Counting from -1 makes a first Tick show 0.
  ShowTime(-1);
  return Outcome::Nothing;
}

PuzzleGame::Outcome PuzzleGame::SetProblem() {
  const std::optional<double> number = ReadProblemNumberOrBeep();
  if (!number) return Outcome::Nothing;
  ResetAttempt();
  // A readable number without a problem, such as 1.5, still restarts the misses and the clock but
  // leaves the board and its notes as they were.
  if (const Problem* problem = PuzzleBook::Find(*number)) PutProblemOnBoard(*problem);
  return Outcome::ProblemSet;
}

void PuzzleGame::ResetAttempt() {
  missCount_ = 0;
  screen_.missText = "0";
  screen_.message = kSetProblemMessage;
  StartTimer(kClockInterval);
  ShowTime(0);
}

void PuzzleGame::PutProblemOnBoard(const Problem& problem) {
  problemOnBoard_ = true;
  screen_.horizontalLines.fill(kLineColour);
  screen_.verticalLines.fill(kLineColour);
  screen_.notes.fill(NoteSet{});
  const TileSet& store = problem.tileSet == 1 ? screen_.tileStore1 : screen_.tileStore2;
  // The pictures must be in the palette before the loop below, which copies whole palette boxes
  // into overlays and cells. A solution value of 7 takes palette[6].
  for (int i = 0; i < kPaletteTileCount; ++i) screen_.palette[i].picture = store[i];
  for (int cell = 0; cell < kCellCount; ++cell) {
    const PictureBox& solutionTile = screen_.palette[problem.solution[cell] - 1];
    screen_.overlays[cell] = PictureBox{solutionTile.colour, solutionTile.picture, false};
    const TileNumber given = problem.givens[cell];
    screen_.cells[cell] =
        given != 0 ? screen_.palette[given - 1] : PictureBox{kEmptyColour, screen_.blankPicture};
  }
}

PuzzleGame::Outcome PuzzleGame::ToggleAnswer() {
  const bool show = !screen_.overlays[kVisibilityOverlay].visible;
  for (PictureBox& overlay : screen_.overlays) overlay.visible = show;
  return show ? Outcome::AnswerShown : Outcome::AnswerHidden;
}

PuzzleGame::Outcome PuzzleGame::ProblemUp() {
  const std::optional<double> number = ReadProblemNumberOrBeep();
  if (!number) return Outcome::Nothing;
  // Steps by one and keeps a fraction, so 2.5 becomes 3.5; from 100 upwards the result is 100.
  screen_.problemText = *number >= 100 ? "100" : DecimalText(*number + 1);
  return Outcome::ProblemNumberStepped;
}

PuzzleGame::Outcome PuzzleGame::ProblemDown() {
  const std::optional<double> number = ReadProblemNumberOrBeep();
  if (!number) return Outcome::Nothing;
  screen_.problemText = *number <= 1 ? "1" : DecimalText(*number - 1);
  return Outcome::ProblemNumberStepped;
}

PuzzleGame::Outcome PuzzleGame::PressPaletteTile(int index) {
  // Only remembers the choice, and an index out of range keeps the previous one. The indicator
  // changes in ClickPaletteTile, which ignores its own index and uses this one.
  if (IsPaletteIndex(index)) selectedIndex_ = static_cast<std::int16_t>(index);
  return Outcome::Nothing;
}

PuzzleGame::Outcome PuzzleGame::ClickPaletteTile(int /*index*/) {
  screen_.palette[kIndicatorIndex] = screen_.palette[selectedIndex_];
  return Outcome::TileChosen;
}

PuzzleGame::Outcome PuzzleGame::ClickCell(int cell) {
  if (!problemOnBoard_ || !IsCellIndex(cell)) return Outcome::Nothing;
  // Restores both fields from the game's own values before the attempt, because a tenth miss or a
  // finished board must be able to overwrite them afterwards.
  screen_.missText = std::to_string(missCount_);
  screen_.timeText = timeText_;
  // After the tenth miss a click only refreshes the fields.
  const Outcome outcome = missCount_ < kMissLimit ? TryPlacement(cell) : Outcome::Nothing;
  const bool complete = FinishIfComplete();
  // Solved needs this very click to have placed the last tile; on a board already full the click
  // keeps its own outcome.
  return complete && outcome == Outcome::Placed ? Outcome::Solved : outcome;
}

PuzzleGame::Outcome PuzzleGame::TryPlacement(int cell) {
  const PictureBox& solution = screen_.overlays[cell];
  // Both conditions must hold, so a click on a filled cell counts as a miss even with the matching
  // tile.
  if (solution.colour == screen_.palette[kIndicatorIndex].colour &&
      screen_.cells[cell].colour == kEmptyColour) {
    // The overlay holds the tile that was just checked, whatever SelectedIndex says.
    screen_.cells[cell] = PictureBox{solution.colour, solution.picture};
    CleanNotesAfterPlacing(cell);
    return Outcome::Placed;
  }
  SoundBeep();
  ++missCount_;
  screen_.missText = std::to_string(missCount_);
  if (missCount_ < kMissLimit) return Outcome::Missed;
  screen_.message = kTooManyMissesMessage;
  screen_.timerInterval = 0;
  screen_.timeText.clear();
  return Outcome::TenthMiss;
}

void PuzzleGame::CleanNotesAfterPlacing(int cell) {
  screen_.notes[cell] = NoteSet{};
  // Looks the tile up by the cell's new colour, so the cell must be filled before this runs.
  // Without a match only the cell's own notes go.
  const std::optional<TileNumber> tile = TileOfColour(screen_, screen_.cells[cell].colour);
  if (!tile) return;
  ForEachCellOfItsUnits(cell, [this, tile](int other) { screen_.notes[other].Remove(*tile); });
}

// True when no empty cell is left; the board then shows the success message.
bool PuzzleGame::FinishIfComplete() {
  emptyCount_ = static_cast<std::int16_t>(
      std::count_if(screen_.cells.begin(), screen_.cells.end(),
                    [](const PictureBox& box) { return box.colour == kEmptyColour; }));
  if (emptyCount_ != 0) return false;
  // The time stays in timeText_ although the field is cleared below, so a later click can show it
  // again.
  timeText_ = FormatElapsed(elapsedSeconds_);
  screen_.message = SolvedMessage(timeText_);
  screen_.timerInterval = 0;
  screen_.timeText.clear();
  SoundBeep();
  return true;
}

PuzzleGame::Outcome PuzzleGame::Tick() {
  // The counter is 16 bits: after nine hours the clock stands still instead of wrapping.
  const bool atLimit = elapsedSeconds_ == std::numeric_limits<std::int16_t>::max();
  // The limit is 32767 seconds, or 9:06:07; there the same time is shown again.
  ShowTime(atLimit ? elapsedSeconds_ : static_cast<std::int16_t>(elapsedSeconds_ + 1));
  return Outcome::Nothing;
}

PuzzleGame::Outcome PuzzleGame::ToggleNote(int cell, int tile) {
  if (!IsTileNumber(tile) || !TakesNotes(cell)) return Outcome::Nothing;
  NoteSet& notes = screen_.notes[cell];
  if (notes.Has(tile)) {
    notes.Remove(tile);
    return Outcome::NoteRemoved;
  }
  notes.Add(tile);
  return Outcome::NoteAdded;
}

PuzzleGame::Outcome PuzzleGame::ToggleIndicatorNote(int cell) {
  const std::optional<TileNumber> tile = IndicatorTile(screen_);
  return tile ? ToggleNote(cell, *tile) : Outcome::Nothing;
}

// Notes are for the attempt in progress, on cells the player can see: not under the answer.
bool PuzzleGame::TakesNotes(int cell) const {
  // The index check must precede the array reads, which rely on short-circuiting.
  return problemOnBoard_ && IsCellIndex(cell) && missCount_ < kMissLimit &&
         !screen_.overlays[kVisibilityOverlay].visible &&
         screen_.cells[cell].colour == kEmptyColour;
}

std::optional<double> PuzzleGame::ReadProblemNumber() const {
  return ParseProblemNumber(screen_.problemText);
}

// A problem field that does not read as a number refuses the button with a beep alone.
std::optional<double> PuzzleGame::ReadProblemNumberOrBeep() const {
  const std::optional<double> number = ReadProblemNumber();
  if (!number) SoundBeep();
  return number;
}

void PuzzleGame::StartTimer(int interval) {
  screen_.timerInterval = interval;
  // The count changes even when the interval does not, so a restart of a running clock is still
  // visible in the screen state.
  ++screen_.timerStarts;
}

void PuzzleGame::ShowTime(std::int16_t seconds) {
  // Counter, kept text and field change together here; the kept text survives edits to the field.
  elapsedSeconds_ = seconds;
  timeText_ = FormatElapsed(seconds);
  screen_.timeText = timeText_;
}

void PuzzleGame::SoundBeep() const {
  // An empty callback is allowed and leaves the game silent.
  if (beep_) beep_();
}

}  // namespace minaseria
