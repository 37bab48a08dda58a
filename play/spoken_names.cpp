/*
 * Turns a ScreenState, and the outcome of the operation that led to it, into the phrases a screen
 * reader speaks. Fixed words come from one table looked up at compile time, tile names from the
 * picture a box shows, and Spoken joins the parts. Nothing is remembered between calls, so
 * SpokenOutcome finds the new count, message or indicator only in a screen taken after the
 * operation.
 */
#include "spoken_names.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "kanji.h"

namespace minaseria {
namespace {

// Every fixed word the names and outcomes are built from, each once.
constexpr SpokenWord kWords[] = {
    {"Row", "行"},
    {"Column", "列"},
    {"NoTile", "なし"},
    {"EmptyCell", "空き"},
    {"NoProblemYet", "問題未設定"},
    {"Answer", "答え"},
    {"Indicator", "選択した漢字"},
    {"Misses", "お手つき"},
    {"Times", "回"},
    {"ProblemNumber", "問題番号"},
    {"AnswerShown", "解答を表示しました"},
    {"AnswerHidden", "解答を隠しました"},
    {"Notes", "メモ"},
    {"NoteAdded", "追加"},
    {"NoteRemoved", "削除"},
    {"Zoom", "表示倍率"},
    {"Percent", "%"},
};

// The word of that name; a name the table lacks does not compile.
consteval std::string_view Word(std::string_view name) {
  for (const SpokenWord& word : kWords) {
    if (word.name == name) return word.text;
  }
  // Reaching a throw during constant evaluation is an error, which is what stops a misspelt name
  // at compile time.
  throw "no spoken word of this name";
}

// One utterance: its parts with a blank between each two.
std::string Spoken(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    // The test looks at the text so far: an empty first part leaves no leading blank, but an empty
    // later part still adds one.
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// Cells run row by row from 0. With a side of 9, cell 22 gives 22 / 9 + 1 = 3 and 22 % 9 + 1 = 5,
// so "3行5列".
std::string Position(int cell) {
  return std::to_string(cell / kSide + 1) + std::string(Word("Row")) +
         std::to_string(cell % kSide + 1) + std::string(Word("Column"));
}

std::string_view TileName(TileImage picture) {
  return picture.IsBlank() ? Word("NoTile") : KanjiOf(picture);
}

// A noted tile is named by the kanji its palette tile shows now.
std::string NotesName(NoteSet notes, const ScreenState& screen) {
  std::string name(Word("Notes"));
  for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
    // Spoken builds a separate string before the assignment, so its view of the old name stays
    // valid while it is read.
    if (notes.Has(tile)) name = Spoken({name, TileName(screen.palette[tile - 1].picture)});
  }
  return name;
}

// An outcome carries no tile number, so the tile is taken from the indicator, which must still
// show the one that was toggled.
std::string NoteToggled(const ScreenState& screen, std::string_view what) {
  const std::optional<TileNumber> tile = IndicatorTile(screen);
  const TileImage picture = tile ? screen.palette[*tile - 1].picture : TileImage{};
  return Spoken({Word("Notes"), TileName(picture), what});
}

// Count and counter word are joined before Spoken sees them, so no blank falls between: "3"
// becomes "3回".
std::string Misses(const ScreenState& screen) {
  return Spoken({Word("Misses"), screen.missText + std::string(Word("Times"))});
}

}  // namespace

// The table has static lifetime, so the span stays valid for the whole run.
std::span<const SpokenWord> SpokenWords() {
  return kWords;
}

std::string CellSpokenName(int cell, const PictureBox& box, const PictureBox& overlay) {
  // A visible overlay covers the cell completely: it is what the player sees there.
  if (overlay.visible) {
    return overlay.picture.IsBlank()
               ? Spoken({Position(cell), Word("NoProblemYet")})
               : Spoken({Position(cell), Word("Answer"), TileName(overlay.picture)});
  }
  if (!box.picture.IsBlank()) return Spoken({Position(cell), TileName(box.picture)});
  // Without a picture, only the colour separates an empty cell from a board with no problem on it.
  return Spoken(
      {Position(cell), box.colour == kEmptyColour ? Word("EmptyCell") : Word("NoProblemYet")});
}

std::string CellSpokenName(const ScreenState& screen, int cell) {
  std::string name = CellSpokenName(cell, screen.cells[cell], screen.overlays[cell]);
  const NoteSet notes = screen.notes[cell];
  // The answer covers the notes as it covers the cell.
  if (notes.IsEmpty() || screen.overlays[cell].visible) return name;
  return Spoken({name, NotesName(notes, screen)});
}

std::string PaletteTileSpokenName(const PictureBox& tile) {
  return std::string(TileName(tile.picture));
}

std::string IndicatorSpokenName(const PictureBox& indicator) {
  return Spoken({Word("Indicator"), TileName(indicator.picture)});
}

std::string NoteActionName() {
  return std::string(Word("Notes"));
}

// Only Placed and Solved read the cell; for the other outcomes its value does not matter.
std::string SpokenOutcome(PuzzleGame::Outcome outcome, const ScreenState& screen, int cell) {
  using Outcome = PuzzleGame::Outcome;
  switch (outcome) {
    case Outcome::Nothing:
      return {};
    case Outcome::TileChosen:
      return IndicatorSpokenName(screen.palette[kIndicatorIndex]);
    case Outcome::Placed:
      return CellSpokenName(screen, cell);
    case Outcome::Solved:
      return Spoken({CellSpokenName(screen, cell), screen.message});
    case Outcome::Missed:
      return Misses(screen);
    case Outcome::TenthMiss:
      return Spoken({Misses(screen), screen.message});
    case Outcome::ProblemSet:
      return screen.message;
    case Outcome::ProblemNumberStepped:
      return Spoken({Word("ProblemNumber"), screen.problemText});
    case Outcome::AnswerShown:
      return std::string(Word("AnswerShown"));
    case Outcome::AnswerHidden:
      return std::string(Word("AnswerHidden"));
    case Outcome::NoteAdded:
      return NoteToggled(screen, Word("NoteAdded"));
    case Outcome::NoteRemoved:
      return NoteToggled(screen, Word("NoteRemoved"));
  }
  // Each enumerator returns above, so only a value outside the enumeration gets here.
  return {};
}

// Tenths of a percent are enough for every zoom the window offers (62.5 %); a whole percentage
// is said without a decimal point.
std::string ZoomSpokenText(double zoom) {
  // 0.625 gives 625 tenths, read as 62 and a remainder of 5, "62.5"; 1.5 gives 1500, plain "150".
  const long tenths = std::lround(zoom * 1000);
  std::string percent = std::to_string(tenths / 10);
  if (tenths % 10 != 0) percent += "." + std::to_string(tenths % 10);
  return Spoken({Word("Zoom"), percent, Word("Percent")});
}

SpokenPriority PriorityOf(PuzzleGame::Outcome outcome) {
  using Outcome = PuzzleGame::Outcome;
  switch (outcome) {
    case Outcome::Solved:
    case Outcome::TenthMiss:
    case Outcome::ProblemSet:
      return SpokenPriority::Every;
    // A newly added outcome lands here and may give way to later speech unless it gets a case
    // above.
    default:
      return SpokenPriority::Latest;
  }
}

}  // namespace minaseria
