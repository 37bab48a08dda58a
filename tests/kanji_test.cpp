#include "kanji.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "puzzle_book.h"

namespace minaseria {
namespace {

// The one place where the tests write out what each tile set shows. The window's tests read the
// kanji through KanjiOf, which this proves.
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

// Tile number n of a problem shows entry n - 1 of that problem's set.
TEST(KanjiTest, TileNumberFiveIs学InProblemOneAnd不InProblemTwo) {
  const struct {
    double problem;
    const char* kanji;
  } cases[] = {{1, "学"}, {2, "不"}};
  for (const auto& c : cases) {
    const Problem* problem = PuzzleBook::Find(c.problem);
    ASSERT_NE(problem, nullptr);
    const int tileNumber = 5;
    EXPECT_EQ(KanjiOf(TileSetFor(problem->tileSet)[tileNumber - 1]), c.kanji) << c.problem;
  }
}

TEST(KanjiTest, PicturesWithoutAKanjiReadEmpty) {
  EXPECT_EQ(KanjiOf(BlankImage()), "");
  EXPECT_EQ(KanjiOf(CoverImage()), "");
  EXPECT_EQ(KanjiOf(TileImage::FromId(TileImage::kIdCount)), "");
}

}  // namespace
}  // namespace minaseria
