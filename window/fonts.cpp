#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

#include "twips.h"

namespace minaseria {
namespace {

// "ＭＳ Ｐゴシック" first (Japanese Windows has it; elsewhere it is an optional feature); on
// Windows then Yu Gothic UI, which every Windows 10 and 11 has: its kana are proportional like
// ＭＳ Ｐゴシック's (Meiryo's are full-width, so the captions run wider) and its lines are less
// tall than Meiryo's. IPAPGothic was drawn to the metrics of ＭＳ Ｐゴシック; then any Japanese
// Gothic.
QStringList PreferredFamilies() {
  QStringList families{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")};
#ifdef Q_OS_WIN
  families << QStringLiteral("Yu Gothic UI");
#endif
  families << QStringLiteral("IPAPGothic") << QStringLiteral("Noto Sans CJK JP")
           << QStringLiteral("IPAGothic");
  return families;
}

// Only the first installed family is named, looked up once: given the whole list, Qt would
// search through the missing ones again for every font the window uses (a tenth of its
// start-up).
const QStringList& JapaneseFamilies() {
  static const QStringList families = [] {
    const QStringList preferred = PreferredFamilies();
    for (const QString& family : preferred) {
      if (QFontDatabase::hasFamily(family)) return QStringList{family};
    }
    return preferred;  // none installed: Qt substitutes as it can
  }();
  return families;
}

void UseJapaneseFamily(QFont& font) {
  font.setFamilies(JapaneseFamilies());
  font.setStyleHint(QFont::SansSerif);
}

// Qt hints a font as it hints every font while any screen is scaled, decided once for each font
// it loads: on a desktop whose screens have different scales, a font loaded for one would keep
// its hinting on the other. The window says for itself what Qt chooses for a screen of the ratio
// it is drawn at, so that the same ratio draws the same pixels on every screen.
QFont::HintingPreference HintingFor(const QFont& font, qreal devicePixelRatio) {
#ifdef Q_OS_WIN
  // One device pixel to the pixel: GDI, whole-pixel hinting. Scaled: DirectWrite, symmetric
  // rendering above 16 pixels and vertical hinting below, as Microsoft recommends.
  if (devicePixelRatio == 1) return QFont::PreferFullHinting;
  return font.pixelSize() > 16 ? QFont::PreferNoHinting : QFont::PreferVerticalHinting;
#else
  // One device pixel to the pixel: fontconfig's own default, slight hinting. Scaled: none.
  (void)font;
  return devicePixelRatio == 1 ? QFont::PreferVerticalHinting : QFont::PreferNoHinting;
#endif
}

}  // namespace

QFont WindowDefaultFont(FontScale scale) {
  QFont font = QApplication::font();
  UseJapaneseFamily(font);
  if (scale.zoom != 1 && font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * scale.zoom);
  }
  if (scale.zoom != 1 && font.pixelSize() > 0) {
    font.setPixelSize(qRound(font.pixelSize() * scale.zoom));
  }
  font.setHintingPreference(HintingFor(font, scale.devicePixelRatio));
  return font;
}

QFont WindowFont(const FontSpec& spec, FontScale scale) {
  if (spec.hundredthPoints == 0) return WindowDefaultFont(scale);
  QFont font;
  UseJapaneseFamily(font);
  if (scale.zoom == 1) {
    font.setPixelSize(HundredthPointsToPixels(spec.hundredthPoints));
  } else {
    // In points, which may be fractional, so that the texts keep the design's proportions at any
    // zoom a resize gives. Qt counts 96 dots per inch here.
    font.setPointSizeF(spec.hundredthPoints * scale.zoom / 100);
  }
  font.setHintingPreference(HintingFor(font, scale.devicePixelRatio));
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  return font;
}

}  // namespace minaseria
