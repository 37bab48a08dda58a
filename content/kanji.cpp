#include "kanji.h"

#include <algorithm>
#include <array>

#include "pictures_tsv.h"

namespace minaseria {
namespace {

// The table names each tile of both sets exactly once.
constexpr bool NamesEveryTileOnce() {
  std::array<int, TileImage::kIdCount> rows{};
  for (const pictures_tsv::Tile& tile : pictures_tsv::kTiles) {
    if (tile.setNumber < 1 || tile.setNumber > TileImage::kTileSetCount || tile.index < 0 ||
        tile.index >= TileImage::kTilesPerSet) {
      return false;
    }
    ++rows[TileImage::Tile(tile.setNumber, tile.index).Id()];
  }
  return std::count(rows.begin(), rows.end(), 1) ==
         TileImage::kTileSetCount * TileImage::kTilesPerSet;
}
static_assert(NamesEveryTileOnce(), "assets/pictures.tsv must name each tile of both sets once");

// By TileImage id; the blank and the cover, which show no kanji, stay empty.
constexpr std::array<std::string_view, TileImage::kIdCount> KanjiById() {
  std::array<std::string_view, TileImage::kIdCount> kanji{};
  for (const pictures_tsv::Tile& tile : pictures_tsv::kTiles) {
    kanji[TileImage::Tile(tile.setNumber, tile.index).Id()] = tile.kanji;
  }
  return kanji;
}
constexpr auto kKanji = KanjiById();

}  // namespace

std::string_view KanjiOf(TileImage image) {
  if (image.Id() < 0 || image.Id() >= TileImage::kIdCount) return {};
  return kKanji[image.Id()];
}

}  // namespace minaseria
