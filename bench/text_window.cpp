// The yardstick for the game's start-up with text: a Qt window of the game's size that draws one
// line of Japanese text in the game's font, chosen the way the game chooses it (the application
// font is the Japanese Gothic at the desktop's default size), so the same font file is opened
// and the same fontconfig, harfbuzz and freetype set-up is paid, and nothing else.
//
// The font choice is repeated here rather than taken from window_lib: linking that library
// would also bring in the game's compiled-in pictures, whose resource registers itself before
// main(), and the widgets the text labels refer to.

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include "layout.h"  // the game's size

namespace {

// The same families, in the same order, as the game's window font, and like the game, only the
// first one installed is named.
QFont GameDefaultFont() {
  const QStringList preferred{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                              QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                              QStringLiteral("IPAGothic")};
  QStringList families = preferred;
  for (const QString& family : preferred) {
    if (QFontDatabase::hasFamily(family)) {
      families = {family};
      break;
    }
  }
  QFont font = QApplication::font();
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

class TextWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.drawText(QPoint(20, 40), QStringLiteral("ミナセリア"));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(GameDefaultFont());
  TextWindow window;
  window.resize(minaseria::ToPixels(minaseria::kClientArea).size());
  window.show();
  return app.exec();
}
