#include "kanji.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace minaseria {
namespace {

// Every picture file the renderer wrote names the kanji it drew: "tiles/set<n>_<i>.png<TAB>K".
TEST(KanjiTest, EveryTileNamesTheKanjiItsPictureWasDrawnFrom) {
  std::ifstream manifest(MINASERIA_ASSETS_DIR "/manifest.tsv");
  ASSERT_TRUE(manifest) << "assets/manifest.tsv";
  int tiles = 0;
  for (std::string line; std::getline(manifest, line);) {
    if (line.rfind("tiles/set", 0) != 0) continue;
    std::istringstream fields(line);
    std::string file;
    std::string kanji;
    ASSERT_TRUE(std::getline(fields, file, '\t') && std::getline(fields, kanji)) << line;
    const int setNumber = file[9] - '0';
    const int index = file[11] - '0';
    EXPECT_EQ(KanjiOf(TileImage::Tile(setNumber, index)), kanji) << file;
    ++tiles;
  }
  // 成 is drawn once, for set 1, and is also the last tile of set 2.
  EXPECT_EQ(tiles, 17);
  EXPECT_EQ(KanjiOf(TileImage::Tile(2, 8)), "成");
}

TEST(KanjiTest, EachSetReadsAsItsVerseWithNineDifferentKanji) {
  for (const auto& [setNumber, verse] :
       {std::pair{1, "少年易老学難成朱熹"}, std::pair{2, "一寸光陰不可軽偶成"}}) {
    std::string read;
    std::set<std::string_view> distinct;
    for (TileImage tile : TileSetFor(setNumber)) {
      read += KanjiOf(tile);
      distinct.insert(KanjiOf(tile));
    }
    EXPECT_EQ(read, verse);
    EXPECT_EQ(distinct.size(), 9u) << "set " << setNumber;
  }
}

TEST(KanjiTest, PicturesWithoutAKanjiReadEmpty) {
  EXPECT_EQ(KanjiOf(BlankImage()), "");
  EXPECT_EQ(KanjiOf(CoverImage()), "");
  EXPECT_EQ(KanjiOf(TileImage::FromId(TileImage::kIdCount)), "");
}

}  // namespace
}  // namespace minaseria
