#include "pictures.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QResource>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "pictures_tsv.h"
#include "raw_picture.h"

namespace minaseria {
namespace {

using PictureTable = std::array<QPixmap, TileImage::kIdCount>;

bool IsInTable(TileImage image) {
  return image.Id() >= 0 && image.Id() < TileImage::kIdCount;
}

// By TileImage id, the name of the file under assets/ and :/pictures/ that a picture comes from,
// as the pictures' table gives it; none for the blank. Tiles that show one kanji share a file.
constexpr std::array<std::string_view, TileImage::kIdCount> FileNameById() {
  std::array<std::string_view, TileImage::kIdCount> names{};
  for (const pictures_tsv::Tile& tile : pictures_tsv::kTiles) {
    names[TileImage::Tile(tile.setNumber, tile.index).Id()] = tile.file;
  }
  names[CoverImage().Id()] = pictures_tsv::kCoverFile;
  return names;
}
constexpr auto kFileNames = FileNameById();

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const pictures_tsv::Scale* FindScale(int factor) {
  const auto found =
      std::find_if(std::begin(pictures_tsv::kScales), std::end(pictures_tsv::kScales),
                   [factor](const auto& scale) { return scale.factor == factor; });
  return found == std::end(pictures_tsv::kScales) ? nullptr : found;
}

constexpr int kScaleCount = static_cast<int>(std::size(pictures_tsv::kScales));

// The place in the table of the smallest scale at or above `devicePixelRatio`; the largest where
// none is.
int ScaleIndexFor(qreal devicePixelRatio) {
  for (int index = 0; index < kScaleCount; ++index) {
    if (pictures_tsv::kScales[index].factor >= devicePixelRatio) return index;
  }
  return kScaleCount - 1;
}

// A picture's file at a scale of the table, without the extension; empty for any other scale.
QString FileStem(TileImage image, int scale) {
  const pictures_tsv::Scale* found = FindScale(scale);
  if (found == nullptr) return {};
  return FromUtf8(kFileNames[image.Id()]) + FromUtf8(found->suffix);
}

// An embedded picture as raw_picture wrote it at build time: a header, then the pixels in
// QImage's own 32-bit layout, so unpacking is a copy. The resource itself is zstd-compressed.
QImage UnpackRaw(const QString& path) {
  const QByteArray file = QResource(path).uncompressedData();
  RawPictureHeader header{};
  if (file.size() < static_cast<qsizetype>(sizeof header)) return {};
  std::memcpy(&header, file.constData(), sizeof header);
  const qsizetype pixelBytes = qsizetype{4} * header.width * header.height;
  if (header.width == 0 || file.size() != static_cast<qsizetype>(sizeof header) + pixelBytes) {
    return {};
  }
  QImage image(static_cast<int>(header.width), static_cast<int>(header.height),
               header.opaque != 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const qsizetype rowBytes = qsizetype{4} * header.width;
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(image.scanLine(y), file.constData() + sizeof header + y * rowBytes,
                static_cast<std::size_t>(rowBytes));
  }
  return image;
}

QImage UnpackPicture(TileImage image, int scale) {
  return UnpackRaw(QStringLiteral(":/pictures/%1.raw").arg(FileStem(image, scale)));
}

PictureTable LoadPictures(int scale) {
  PictureTable pictures;
  QHash<QString, QPixmap> unpacked;  // one copy per file, however many ids share it
  for (int id = 1; id < TileImage::kIdCount; ++id) {
    const TileImage image = TileImage::FromId(id);
    const QString file = FileStem(image, scale);
    if (!unpacked.contains(file)) {
      QPixmap pixmap = QPixmap::fromImage(UnpackPicture(image, scale));
      pixmap.setDevicePixelRatio(scale);
      unpacked.insert(file, pixmap);
    }
    pictures[id] = unpacked.value(file);
  }
  return pictures;
}

// By scale, the pictures unpacked so far: a scale's are unpacked when a box first needs them.
using PictureTables = std::array<std::optional<PictureTable>, kScaleCount>;

void ReleasePictures();

PictureTables& Tables() {
  static PictureTables tables = [] {
    // Pixel data must go while the application still exists, not at static destruction.
    qAddPostRoutine(ReleasePictures);
    return PictureTables{};
  }();
  return tables;
}

const PictureTable& PicturesAt(int scaleIndex) {
  std::optional<PictureTable>& table = Tables()[scaleIndex];
  if (!table) table = LoadPictures(pictures_tsv::kScales[scaleIndex].factor);
  return *table;
}

void ReleasePictures() {
  for (std::optional<PictureTable>& table : Tables()) table.reset();
}

}  // namespace

QString PictureFile(TileImage image, int scale) {
  if (image.IsBlank() || !IsInTable(image)) return {};
  const QString stem = FileStem(image, scale);
  return stem.isEmpty() ? QString() : stem + QStringLiteral(".png");
}

QImage EmbeddedPicture(TileImage image, int scale) {
  if (image.IsBlank() || !IsInTable(image)) return {};
  return UnpackPicture(image, scale);
}

QPixmap ProgramIcon() {
  return QPixmap::fromImage(
      UnpackRaw(QStringLiteral(":/pictures/icons/hicolor/48x48/apps/minaseria.raw")));
}

int PictureScale(qreal devicePixelRatio) {
  return pictures_tsv::kScales[ScaleIndexFor(devicePixelRatio)].factor;
}

const QPixmap& PictureFor(TileImage image, qreal devicePixelRatio) {
  static const QPixmap kNone;
  if (image.IsBlank() || !IsInTable(image)) return kNone;
  return PicturesAt(ScaleIndexFor(devicePixelRatio))[image.Id()];
}

}  // namespace minaseria
