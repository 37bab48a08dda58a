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

}  // namespace

QFont WindowDefaultFont() {
  QFont font = QApplication::font();
  UseJapaneseFamily(font);
  return font;
}

QFont WindowFont(const FontSpec& spec) {
  if (spec.hundredthPoints == 0) return WindowDefaultFont();
  QFont font;
  UseJapaneseFamily(font);
  font.setPixelSize(HundredthPointsToPixels(spec.hundredthPoints));
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  return font;
}

}  // namespace minaseria
