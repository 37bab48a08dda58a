#include "pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "puzzle_book.h"
#include "qt_test_main.h"

// The picture table against the committed pictures. Run once at device pixel ratio 1 and once
// with --scale=2, where every picture must come from its @2x file.

namespace minaseria {
namespace {

constexpr int kTileSide = 40;
const QSize kCoverSize(144, 198);

// The files the pictures on the test's screen come from: the @2x ones wherever a pixel has more
// than one device pixel, the plain ones where it has one.
int PictureScale() {
  return TestScale() > 1 ? 2 : 1;
}

// The kanji of each tile set in palette order, as the player must see them.
const std::map<int, QString> kTileSetKanji{
    {1, QStringLiteral("少年易老学難成朱熹")},
    {2, QStringLiteral("一寸光陰不可軽偶成")},
};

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

std::vector<TileImage> AllTiles() {
  std::vector<TileImage> tiles = AllPictures();
  tiles.pop_back();
  return tiles;
}

// Which committed file shows which kanji, as the renderer wrote it in assets/manifest.tsv.
std::map<QString, QString> ReadManifest() {
  std::map<QString, QString> fileOfKanji;
  QFile file(QStringLiteral(MINASERIA_ASSETS_DIR "/manifest.tsv"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return fileOfKanji;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith(u'#')) continue;
    const QStringList fields = line.split(u'\t');
    if (fields.size() == 2) fileOfKanji[fields[1]] = fields[0];
  }
  return fileOfKanji;
}

// The committed file (on disk, not the embedded copy) of a kanji at a scale.
QImage RenderedKanji(const QString& kanji, int scale) {
  static const std::map<QString, QString> fileOfKanji = ReadManifest();
  const auto found = fileOfKanji.find(kanji);
  if (found == fileOfKanji.end()) return {};
  QString name = found->second;
  if (scale == 2) name.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
  return QImage(QStringLiteral(MINASERIA_ASSETS_DIR "/") + name);
}

// The committed file a picture is built from, read by Qt's own PNG reader.
QImage CommittedPicture(TileImage image, int scale) {
  return QImage(QStringLiteral(MINASERIA_ASSETS_DIR "/") + PictureFile(image, scale));
}

QImage Pixels(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage Pixels(TileImage image) {
  return Pixels(PictureFor(image).toImage());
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

TEST(PictureTable, RunsAtTheScreenScaleItExpects) {
  EXPECT_EQ(qGuiApp->devicePixelRatio(), TestScale());
}

// The program holds exactly the pixels of the committed files, which the build unpacked.
TEST(PictureFiles, EveryPictureIsEmbeddedAtItsSizeAndAtTwiceItWithoutAlpha) {
  for (TileImage image : AllPictures()) {
    for (int scale : {1, 2}) {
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
    for (int scale : {1, 2}) {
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

TEST(PictureTable, BlankAndUnknownIdsGiveANullPixmap) {
  EXPECT_TRUE(PictureFor(BlankImage()).isNull());
  EXPECT_TRUE(PictureFor(TileImage::FromId(TileImage::kIdCount)).isNull());
  EXPECT_TRUE(PictureFor(TileImage::FromId(255)).isNull());
  EXPECT_TRUE(PictureFile(BlankImage(), 1).isEmpty());
  EXPECT_TRUE(EmbeddedPicture(BlankImage(), 1).isNull());
}

TEST(PictureTable, PicturesDrawAtTheirLogicalSizeFromTheFileForTheScreen) {
  const int scale = PictureScale();
  for (TileImage image : AllPictures()) {
    SCOPED_TRACE(image.Id());
    const QPixmap& picture = PictureFor(image);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), LogicalSize(image) * scale);
    EXPECT_EQ(picture.devicePixelRatio(), scale);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), LogicalSize(image));
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_EQ(Pixels(picture.toImage()), Pixels(CommittedPicture(image, scale)));
  }
}

TEST(PictureTable, APictureIsDecodedOnceAndShared) {
  for (TileImage image : AllPictures()) {
    const QPixmap& first = PictureFor(image);
    EXPECT_EQ(&first, &PictureFor(image));
    const QPixmap copy = first;  // what a box holding the picture keeps
    EXPECT_EQ(copy.cacheKey(), first.cacheKey());
  }
  // 成 is one picture in both sets, not two decodings of one file.
  EXPECT_EQ(PictureFor(TileImage::Tile(1, 6)).cacheKey(),
            PictureFor(TileImage::Tile(2, 8)).cacheKey());
}

TEST(PictureTable, TheEighteenTilesDifferExceptTheTwoPicturesOf成) {
  const std::vector<TileImage> tiles = AllTiles();
  const int kSei1 = TileImage::Tile(1, 6).Id();
  const int kSei2 = TileImage::Tile(2, 8).Id();
  for (size_t a = 0; a < tiles.size(); ++a) {
    for (size_t b = a + 1; b < tiles.size(); ++b) {
      const bool bothSei = tiles[a].Id() == kSei1 && tiles[b].Id() == kSei2;
      EXPECT_EQ(Pixels(tiles[a]) == Pixels(tiles[b]), bothSei)
          << "tiles " << tiles[a].Id() << " and " << tiles[b].Id();
    }
  }
}

TEST(PictureTable, EveryTileShowsTheKanjiOfItsSetInPaletteOrder) {
  const int scale = PictureScale();
  for (const auto& [set, kanji] : kTileSetKanji) {
    const TileSet tiles = TileSetFor(set);
    ASSERT_EQ(kanji.size(), static_cast<qsizetype>(tiles.size()));
    for (size_t index = 0; index < tiles.size(); ++index) {
      const QString ch = kanji.mid(static_cast<qsizetype>(index), 1);
      SCOPED_TRACE(ch.toStdString());
      const QImage rendered = RenderedKanji(ch, scale);
      ASSERT_FALSE(rendered.isNull());
      EXPECT_EQ(Pixels(tiles[index]), Pixels(rendered));
    }
  }
}

TEST(PictureTable, TileNumberFiveShows学InProblemOneAnd不InProblemTwo) {
  const int scale = PictureScale();
  const struct {
    double problem;
    const char* kanji;
  } cases[] = {{1, "学"}, {2, "不"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kanji);
    const Problem* problem = PuzzleBook::Find(c.problem);
    ASSERT_NE(problem, nullptr);
    const int tileNumber = 5;
    const TileImage tile = TileSetFor(problem->tileSet)[tileNumber - 1];
    const QImage rendered = RenderedKanji(QString::fromUtf8(c.kanji), scale);
    ASSERT_FALSE(rendered.isNull());
    EXPECT_EQ(Pixels(tile), Pixels(rendered));
  }
}

}  // namespace
}  // namespace minaseria
