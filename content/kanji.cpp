#include "kanji.h"

#include <array>

namespace minaseria {
namespace {

// By TileImage id: the blank, tile set 1 and tile set 2 in palette order, the cover. Each set
// is a line of verse; 成 closes the first and is the last tile of the second.
constexpr std::array<std::string_view, TileImage::kIdCount> kKanji{
    "",                                                    // the blank
    "少", "年", "易", "老", "学", "難", "成", "朱", "熹",  // tile set 1
    "一", "寸", "光", "陰", "不", "可", "軽", "偶", "成",  // tile set 2
    ""};                                                   // the cover
static_assert(TileImage::Tile(2, 8).Id() == 18 && TileImage::Cover().Id() == 19);

}  // namespace

std::string_view KanjiOf(TileImage image) {
  if (image.Id() < 0 || image.Id() >= TileImage::kIdCount) return {};
  return kKanji[image.Id()];
}

}  // namespace minaseria
