/*
 * Builds the names spoken for cells, palette tiles and the indicator from a position or caption
 * and the kanji of the picture shown.
 */
#include "spoken_names.h"

#include "kanji.h"

namespace minaseria {
namespace {

constexpr char kNoTile[] = "なし";
constexpr char kEmptyCell[] = "空き";
constexpr char kNoProblemYet[] = "問題未設定";
constexpr char kAnswer[] = "答え ";
constexpr char kIndicatorCaption[] = "選択した漢字 ";

// Cells count from 0 along each row, speech from 1: cell 0 gives "1行1列 " and cell kSide gives
// "2行1列 ".
std::string Position(int cell) {
  return std::to_string(cell / kSide + 1) + "行" + std::to_string(cell % kSide + 1) + "列 ";
}

std::string TileName(TileImage picture) {
  return picture.IsBlank() ? kNoTile : std::string(KanjiOf(picture));
}

}  // namespace

std::string CellSpokenName(int cell, const PictureBox& box, const OverlayBox& overlay) {
  // A visible overlay covers the cell completely: it is what the player sees there.
  if (overlay.visible) {
    // A blank overlay is spoken as a problem not yet set, without the answer caption.
    return Position(cell) + (overlay.picture.IsBlank() ? std::string(kNoProblemYet)
                                                       : kAnswer + TileName(overlay.picture));
  }
  if (!box.picture.IsBlank()) return Position(cell) + TileName(box.picture);
  // Without a picture, only the colour tells an empty cell from one with no problem set.
  return Position(cell) + (box.colour == kEmptyColour ? kEmptyCell : kNoProblemYet);
}

std::string PaletteTileSpokenName(const PictureBox& tile) {
  return TileName(tile.picture);
}

std::string IndicatorSpokenName(const PictureBox& indicator) {
  return kIndicatorCaption + TileName(indicator.picture);
}

}  // namespace minaseria
