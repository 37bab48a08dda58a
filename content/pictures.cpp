#include "pictures.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QResource>

#include <array>
#include <cstring>

#include "raw_picture.h"

namespace minaseria {
namespace {

// 成 closes the verse line of tile set 1 and is the last tile of set 2: one picture, whose file
// is set 1's.
constexpr TileImage kSecondSetSei = TileImage::Tile(2, 8);
constexpr TileImage kFirstSetSei = TileImage::Tile(1, 6);

using PictureTable = std::array<QPixmap, TileImage::kIdCount>;

bool IsInTable(TileImage image) {
  return image.Id() >= 0 && image.Id() < TileImage::kIdCount;
}

int ScreenScale() {
  return qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

// The file of any picture but the blank under assets/ and :/pictures/, without the scale suffix
// and the extension: tiles/set<set number>_<index> for a tile.
QString FileName(TileImage image) {
  if (image == CoverImage()) return QStringLiteral("cover");
  const TileImage file = image == kSecondSetSei ? kFirstSetSei : image;
  return QStringLiteral("tiles/set%1_%2").arg(file.SetNumber()).arg(file.TileIndex());
}

QString FileStem(TileImage image, int scale) {
  return FileName(image) + (scale == 2 ? QStringLiteral("@2x") : QString());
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

PictureTable LoadPictures() {
  const int scale = ScreenScale();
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

void ReleasePictures();

PictureTable& Pictures() {
  static PictureTable pictures = [] {
    // Pixel data must go while the application still exists, not at static destruction.
    qAddPostRoutine(ReleasePictures);
    return LoadPictures();
  }();
  return pictures;
}

void ReleasePictures() {
  Pictures().fill(QPixmap());
}

}  // namespace

QString PictureFile(TileImage image, int scale) {
  if (image.IsBlank() || !IsInTable(image)) return {};
  return FileStem(image, scale) + QStringLiteral(".png");
}

QImage EmbeddedPicture(TileImage image, int scale) {
  if (image.IsBlank() || !IsInTable(image)) return {};
  return UnpackPicture(image, scale);
}

QPixmap ProgramIcon() {
  return QPixmap::fromImage(
      UnpackRaw(QStringLiteral(":/pictures/icons/hicolor/48x48/apps/minaseria.raw")));
}

const QPixmap& PictureFor(TileImage image) {
  static const QPixmap kNone;
  if (image.IsBlank() || !IsInTable(image)) return kNone;
  return Pictures()[image.Id()];
}

}  // namespace minaseria
