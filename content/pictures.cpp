#include "pictures.h"

#include <png.h>

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QResource>

#include <array>
#include <string_view>

namespace minaseria {
namespace {

// The file of every TileImage id under :/pictures/, without the scale suffix and ".png".
// 成 ends the verse line of tile set 1 and is the last tile of set 2: both use one file.
constexpr std::array<std::string_view, TileImage::kIdCount> kPictureFiles{
    "",  // the blank has no picture
    // tile set 1: 少年易老学難成朱熹
    "tiles/set1_0", "tiles/set1_1", "tiles/set1_2", "tiles/set1_3", "tiles/set1_4", "tiles/set1_5",
    "tiles/set1_6", "tiles/set1_7", "tiles/set1_8",
    // tile set 2: 一寸光陰不可軽偶成
    "tiles/set2_0", "tiles/set2_1", "tiles/set2_2", "tiles/set2_3", "tiles/set2_4", "tiles/set2_5",
    "tiles/set2_6", "tiles/set2_7", "tiles/set1_6",
    // the cover
    "cover"};
static_assert(TileImage::Tile(1, 6).Id() == 7 && TileImage::Tile(2, 8).Id() == 18);
static_assert(TileImage::Cover().Id() == kPictureFiles.size() - 1);

using PictureTable = std::array<QPixmap, TileImage::kIdCount>;

bool IsInTable(TileImage image) {
  return image.Id() >= 0 && image.Id() < TileImage::kIdCount;
}

int ScreenScale() {
  return qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

// Decodes an embedded PNG with libpng, which Qt's own PNG reader uses too. Going through
// QImageReader instead would load every image format plugin installed (GIF, ICO, JPEG, SVG and
// their libraries), whichever format is named, because a plugin may claim any format.
QImage DecodePng(const QString& path) {
  const QByteArray file = QResource(path).uncompressedData();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, file.constData(), static_cast<size_t>(file.size())) ==
      0) {
    return {};
  }
  // BGRA bytes are QImage's ARGB32 on a little-endian machine, ARGB on a big-endian one.
  png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (image.isNull() ||
      png_image_finish_read(&png, nullptr, image.bits(),
                            static_cast<png_int_32>(image.bytesPerLine()), nullptr) == 0) {
    png_image_free(&png);
    return {};
  }
  return image;
}

PictureTable LoadPictures() {
  const int scale = ScreenScale();
  PictureTable pictures;
  QHash<QString, QPixmap> decoded;  // one decoding per file, however many ids share it
  for (int id = 1; id < TileImage::kIdCount; ++id) {
    const QString path = PicturePath(TileImage::FromId(id), scale);
    if (!decoded.contains(path)) {
      QPixmap pixmap = QPixmap::fromImage(DecodePng(path));
      pixmap.setDevicePixelRatio(scale);
      decoded.insert(path, pixmap);
    }
    pictures[id] = decoded.value(path);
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

QString PicturePath(TileImage image, int scale) {
  if (image.IsBlank() || !IsInTable(image)) return {};
  const std::string_view file = kPictureFiles[image.Id()];
  return QStringLiteral(":/pictures/%1%2.png")
      .arg(QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size())),
           scale == 2 ? QStringLiteral("@2x") : QString());
}

QPixmap ProgramIcon() {
  return QPixmap::fromImage(
      DecodePng(QStringLiteral(":/pictures/icons/hicolor/48x48/apps/minaseria.png")));
}

const QPixmap& PictureFor(TileImage image) {
  static const QPixmap kNone;
  if (image.IsBlank() || !IsInTable(image)) return kNone;
  return Pictures()[image.Id()];
}

}  // namespace minaseria
