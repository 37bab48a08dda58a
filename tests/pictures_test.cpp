#include "pictures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

#include "kanji.h"
#include "pictures_tsv.h"
#include "qt_test_main.h"

// The picture table against the committed pictures and the pictures' table (assets/pictures.tsv)
// that both come from, at every device pixel ratio a window may draw at.

namespace minaseria {
namespace {

constexpr int kTileSide = 40;
const QSize kCoverSize(144, 198);

QSize LogicalSize(TileImage image) {
  return image == CoverImage() ? kCoverSize : QSize(kTileSide, kTileSide);
}

std::vector<TileImage> AllPictures() {
  std::vector<TileImage> images;
  for (int set = 1; set <= TileImage::kTileSetCount; ++set) {
    for (TileImage tile : TileSetFor(set)) images.push_back(tile);
  }
  images.push_back(CoverImage());
  return images;
}

// Every scale that the pictures' table embeds the pictures at.
std::vector<int> TableScales() {
  std::vector<int> scales;
  for (const pictures_tsv::Scale& scale : pictures_tsv::kScales) scales.push_back(scale.factor);
  return scales;
}

std::vector<TileImage> AllTiles() {
  std::vector<TileImage> tiles = AllPictures();
  tiles.pop_back();
  return tiles;
}

// The committed file a picture is built from, read by Qt's own PNG reader.
QImage CommittedPicture(TileImage image, int scale) {
  return QImage(QStringLiteral(MINASERIA_ASSETS_DIR "/") + PictureFile(image, scale));
}

QImage Pixels(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage Pixels(TileImage image) {
  return Pixels(PictureFor(image, 1).toImage());
}

struct Ink {
  QRect marked;         // every pixel that is not pure white
  QRect dark;           // the pixels at least half black
  bool neutral = true;  // every pixel a grey: black ink on white, nothing coloured
};

Ink InkOf(const QImage& tile) {
  Ink ink;
  for (int y = 0; y < tile.height(); ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      const QRgb pixel = tile.pixel(x, y);
      const int grey = qGray(pixel);
      if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) ink.neutral = false;
      if (grey < 255) ink.marked |= QRect(x, y, 1, 1);
      if (grey < 128) ink.dark |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// No picture is drawn larger than it was rendered, where a larger rendering exists.
TEST(PictureTable, AScreenShowsThePicturesOfTheSmallestScaleAtOrAboveItsOwn) {
  const struct {
    qreal devicePixelRatio;
    int scale;
  } cases[] = {{0.5, 1}, {0.875, 1},  {1, 1},   {1.25, 2}, {1.5, 2}, {1.75, 2},
               {2, 2},   {2.1875, 3}, {2.5, 3}, {3, 3},    {4.5, 3}, {6, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(PictureScale(c.devicePixelRatio), c.scale) << c.devicePixelRatio;
}

// The program holds exactly the pixels of the committed files, which the build unpacked.
TEST(PictureFiles, EveryPictureIsEmbeddedAtEveryScaleOfTheTableWithoutAlpha) {
  for (TileImage image : AllPictures()) {
    for (int scale : TableScales()) {
      SCOPED_TRACE(PictureFile(image, scale).toStdString());
      const QImage committed = CommittedPicture(image, scale);
      ASSERT_FALSE(committed.isNull());
      EXPECT_EQ(committed.size(), LogicalSize(image) * scale);
      EXPECT_FALSE(committed.hasAlphaChannel());
      const QImage embedded = EmbeddedPicture(image, scale);
      ASSERT_FALSE(embedded.isNull());
      EXPECT_EQ(embedded.format(), QImage::Format_RGB32);
      EXPECT_EQ(embedded, Pixels(committed));
    }
  }
}

TEST(PictureFiles, TheProgramIconKeepsItsTransparency) {
  const QImage committed(
      QStringLiteral(MINASERIA_ASSETS_DIR "/icons/hicolor/48x48/apps/minaseria.png"));
  ASSERT_TRUE(committed.hasAlphaChannel());
  const QImage icon = ProgramIcon().toImage();
  EXPECT_EQ(icon.size(), QSize(48, 48));
  // A pixmap holds its colours premultiplied by alpha.
  EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            committed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(PictureFiles, EachTileIsOneBlackKanjiFillingMostOfTheSquareWithAWhiteRim) {
  for (TileImage tile : AllTiles()) {
    for (int scale : TableScales()) {
      SCOPED_TRACE(PictureFile(tile, scale).toStdString());
      const QImage picture = Pixels(CommittedPicture(tile, scale));
      ASSERT_FALSE(picture.isNull());
      const Ink ink = InkOf(picture);
      const int side = kTileSide * scale;
      EXPECT_TRUE(ink.neutral);
      ASSERT_FALSE(ink.dark.isEmpty());
      EXPECT_GE(std::max(ink.dark.width(), ink.dark.height()) * 4, side * 3);
      EXPECT_GE(ink.marked.left(), 1);
      EXPECT_GE(ink.marked.top(), 1);
      EXPECT_LE(ink.marked.right(), side - 2);
      EXPECT_LE(ink.marked.bottom(), side - 2);
    }
  }
}

TEST(PictureTable, BlankUnknownIdsAndUnlistedScalesGiveNoPicture) {
  for (int scale : TableScales()) {
    EXPECT_TRUE(PictureFor(BlankImage(), scale).isNull());
    EXPECT_TRUE(PictureFor(TileImage::FromId(TileImage::kIdCount), scale).isNull());
    EXPECT_TRUE(PictureFor(TileImage::FromId(255), scale).isNull());
  }
  EXPECT_TRUE(PictureFile(BlankImage(), 1).isEmpty());
  EXPECT_TRUE(EmbeddedPicture(BlankImage(), 1).isNull());
  for (int unlisted : {0, 7}) {
    EXPECT_TRUE(PictureFile(TileImage::Tile(1, 0), unlisted).isEmpty()) << unlisted;
    EXPECT_TRUE(EmbeddedPicture(TileImage::Tile(1, 0), unlisted).isNull()) << unlisted;
  }
}

TEST(PictureTable, PicturesDrawAtTheirLogicalSizeFromTheFileForTheScreen) {
  for (const qreal devicePixelRatio : {1.0, 1.5, 2.0, 2.5, 3.0}) {
    const int scale = PictureScale(devicePixelRatio);
    for (TileImage image : AllPictures()) {
      SCOPED_TRACE(PictureFile(image, scale).toStdString());
      const QPixmap& picture = PictureFor(image, devicePixelRatio);
      ASSERT_FALSE(picture.isNull());
      EXPECT_EQ(picture.size(), LogicalSize(image) * scale);
      EXPECT_EQ(picture.devicePixelRatio(), scale);
      EXPECT_EQ(picture.deviceIndependentSize().toSize(), LogicalSize(image));
      EXPECT_FALSE(picture.hasAlphaChannel());
      EXPECT_EQ(Pixels(picture.toImage()), Pixels(CommittedPicture(image, scale)));
    }
  }
}

// Each tile's kanji and picture come from one row of the pictures' table, whose file the renderer
// draws that row's kanji into (the test assets_match_renderer).
TEST(PictureTable, EachTileShowsTheKanjiAndTheFileOfItsRowInTheTable) {
  for (const pictures_tsv::Tile& row : pictures_tsv::kTiles) {
    const TileImage tile = TileImage::Tile(row.setNumber, row.index);
    SCOPED_TRACE(std::string(row.file));
    EXPECT_EQ(KanjiOf(tile), row.kanji);
    EXPECT_EQ(PictureFile(tile, 1).toStdString(), std::string(row.file) + ".png");
  }
}

TEST(PictureTable, APictureIsDecodedOnceAndShared) {
  for (TileImage image : AllPictures()) {
    const QPixmap& first = PictureFor(image, 1.5);
    EXPECT_EQ(&first, &PictureFor(image, 2));  // the same scale's files
    const QPixmap copy = first;                // what a box holding the picture keeps
    EXPECT_EQ(copy.cacheKey(), first.cacheKey());
  }
}

// A kanji in both sets (成) is one picture, not two decodings of one file; every other tile has
// a picture of its own.
TEST(PictureTable, TilesShareTheirPictureExactlyWhenTheyShowOneKanji) {
  const std::vector<TileImage> tiles = AllTiles();
  for (size_t a = 0; a < tiles.size(); ++a) {
    for (size_t b = a + 1; b < tiles.size(); ++b) {
      SCOPED_TRACE(std::string(KanjiOf(tiles[a])) + " and " + std::string(KanjiOf(tiles[b])));
      const bool oneKanji = KanjiOf(tiles[a]) == KanjiOf(tiles[b]);
      EXPECT_EQ(PictureFor(tiles[a], 1).cacheKey() == PictureFor(tiles[b], 1).cacheKey(), oneKanji);
      EXPECT_EQ(Pixels(tiles[a]) == Pixels(tiles[b]), oneKanji);
    }
  }
}

}  // namespace
}  // namespace minaseria
