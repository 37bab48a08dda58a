#include "spoken_names.h"

#include <cmath>

#include "kanji.h"

namespace minaseria {
namespace {

constexpr char kNoTile[] = "なし";
constexpr char kEmptyCell[] = "空き";
constexpr char kNoProblemYet[] = "問題未設定";
constexpr char kAnswer[] = "答え ";
constexpr char kIndicatorCaption[] = "選択した漢字 ";
constexpr char kMisses[] = "お手つき ";
constexpr char kTimes[] = "回";
constexpr char kProblemNumber[] = "問題番号 ";
constexpr char kAnswerShown[] = "解答を表示しました";
constexpr char kAnswerHidden[] = "解答を隠しました";
constexpr char kZoom[] = "表示倍率 ";
constexpr char kPercent[] = " %";

std::string Position(int cell) {
  return std::to_string(cell / kSide + 1) + "行" + std::to_string(cell % kSide + 1) + "列 ";
}

std::string TileName(TileImage picture) {
  return picture.IsBlank() ? kNoTile : std::string(KanjiOf(picture));
}

std::string CellNow(const ScreenState& screen, int cell) {
  return CellSpokenName(cell, screen.cells[cell], screen.overlays[cell]);
}

std::string Misses(const ScreenState& screen) {
  return kMisses + screen.missText + kTimes;
}

}  // namespace

std::string CellSpokenName(int cell, const PictureBox& box, const PictureBox& overlay) {
  // A visible overlay covers the cell completely: it is what the player sees there.
  if (overlay.visible) {
    return Position(cell) + (overlay.picture.IsBlank() ? std::string(kNoProblemYet)
                                                       : kAnswer + TileName(overlay.picture));
  }
  if (!box.picture.IsBlank()) return Position(cell) + TileName(box.picture);
  return Position(cell) + (box.colour == kEmptyColour ? kEmptyCell : kNoProblemYet);
}

std::string PaletteTileSpokenName(const PictureBox& tile) {
  return TileName(tile.picture);
}

std::string IndicatorSpokenName(const PictureBox& indicator) {
  return kIndicatorCaption + TileName(indicator.picture);
}

std::string SpokenOutcome(PuzzleGame::Outcome outcome, const ScreenState& screen, int cell) {
  using Outcome = PuzzleGame::Outcome;
  switch (outcome) {
    case Outcome::Nothing:
      return {};
    case Outcome::TileChosen:
      return IndicatorSpokenName(screen.palette[kIndicatorIndex]);
    case Outcome::Placed:
      return CellNow(screen, cell);
    case Outcome::Solved:
      return CellNow(screen, cell) + " " + screen.message;
    case Outcome::Missed:
      return Misses(screen);
    case Outcome::TenthMiss:
      return Misses(screen) + " " + screen.message;
    case Outcome::ProblemSet:
      return screen.message;
    case Outcome::ProblemNumberStepped:
      return kProblemNumber + screen.problemText;
    case Outcome::AnswerShown:
      return kAnswerShown;
    case Outcome::AnswerHidden:
      return kAnswerHidden;
  }
  return {};
}

// Tenths of a percent are enough for every zoom the window offers (62.5 %); a whole percentage
// is said without a decimal point.
std::string ZoomSpokenText(double zoom) {
  const long tenths = std::lround(zoom * 1000);
  std::string percent = std::to_string(tenths / 10);
  if (tenths % 10 != 0) percent += "." + std::to_string(tenths % 10);
  return kZoom + percent + kPercent;
}

SpokenPriority PriorityOf(PuzzleGame::Outcome outcome) {
  using Outcome = PuzzleGame::Outcome;
  switch (outcome) {
    case Outcome::Solved:
    case Outcome::TenthMiss:
    case Outcome::ProblemSet:
      return SpokenPriority::Every;
    default:
      return SpokenPriority::Latest;
  }
}

}  // namespace minaseria
