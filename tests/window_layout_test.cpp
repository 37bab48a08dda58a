// The window as it is laid out: places, colours, fonts and how every text reads on screen.
#include <QFontInfo>
#include <QPushButton>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "painted_boxes.h"
#include "text_label.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

using WindowLayoutTest = WindowTest;

TEST_F(WindowLayoutTest, ClientAreaCaptionAndPlace) {
  EXPECT_EQ(window.geometry(), Px(kWindowTwips));
  // Resizable down to the design at half its size, and maximisable.
  EXPECT_EQ(window.minimumSize(), QSize(341, 335));
  EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(kWindowCaption));
  EXPECT_EQ(window.objectName(), "Form1");
  // The window shows the icon the desktop entry installs.
  EXPECT_EQ(window.windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
}

// Where every element is in the window: a widget's geometry, or the rectangle of a box that
// the board, the palette or the picture stores paint, under the name that the object standing
// for the box carries.
std::map<QString, QRect> PlacedElements(MainWindow& window) {
  std::map<QString, QRect> placed;
  for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    auto* boxes = dynamic_cast<PaintedBoxes*>(child);
    if (boxes == nullptr) {
      placed[child->objectName()] = child->geometry();
      continue;
    }
    for (int box = 0; box < boxes->BoxCount(); ++box) {
      placed[boxes->SpokenObject(box)->objectName()] = boxes->BoxRect(box).translated(boxes->pos());
    }
  }
  return placed;
}

TEST_F(WindowLayoutTest, EveryElementAtItsRectangle) {
  const std::map<QString, QRect> placed = PlacedElements(window);
  const std::vector<DesignedElement> expected = WindowDesign();
  for (const DesignedElement& designed : expected) {
    const std::string name = designed.name.toStdString();
    ASSERT_TRUE(placed.contains(designed.name)) << name << " is missing";
    EXPECT_EQ(placed.at(designed.name), designed.element.rect) << name;
  }
  // Nothing else sits in the window.
  EXPECT_EQ(placed.size(), expected.size());
}

// The nineteen small picture stores in a row: the blank shows the plain button face, each
// tile store the top-left corner of its tile, which is the tile's white ground.
TEST_F(WindowLayoutTest, PictureStoresInARow) {
  const QImage shot = Grab();
  const QColor face = window.palette().color(QPalette::Button);
  const QColor white(255, 255, 255);
  EXPECT_EQ(shot.pixelColor(Px(kBlankStoreTwips).center()), face);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(shot.pixelColor(TileStorePx(1, i).center()), white) << i;
    EXPECT_EQ(shot.pixelColor(TileStorePx(2, i).center()), white) << i;
  }
  // Around the row, the window's own face.
  const QRect row = Px(kBlankStoreTwips).united(TileStorePx(2, 8));
  EXPECT_EQ(shot.pixelColor(row.left() - 1, row.center().y()), face);
  EXPECT_EQ(shot.pixelColor(row.right() + 1, row.center().y()), face);
  EXPECT_EQ(shot.pixelColor(row.center().x(), row.top() - 1), face);
  EXPECT_EQ(shot.pixelColor(row.center().x(), row.bottom() + 1), face);
}

// Labels lie beneath every field, button and picture box that overlaps them; later children
// are drawn on top.
TEST_F(WindowLayoutTest, LabelsLieBeneathOverlappingBoxedElements) {
  const QList<QWidget*> stack =
      window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  int overlaps = 0;
  for (qsizetype i = 0; i < stack.size(); ++i) {
    if (dynamic_cast<TextLabel*>(stack[i]) == nullptr) continue;
    for (qsizetype j = 0; j < stack.size(); ++j) {
      if (dynamic_cast<TextLabel*>(stack[j]) != nullptr) continue;
      if (!stack[i]->geometry().intersects(stack[j]->geometry())) continue;
      ++overlaps;
      EXPECT_LT(i, j) << stack[i]->objectName().toStdString() << " over "
                      << stack[j]->objectName().toStdString();
    }
  }
  EXPECT_GE(overlaps, 6);  // Text1, Command3, Command4 on Label1; Text2, Command2 on Label4; ...
  // On screen: the indicator covers the bottom row of "　選択した漢字".
  EXPECT_EQ(Grab().pixelColor(PalettePx(9).left() + 20, PalettePx(9).top()),
            FromColour(kIndicatorColour));
}

QColor ButtonFace(const QWidget& w) {
  return w.palette().color(QPalette::Button);
}

TEST_F(WindowLayoutTest, StartUpColoursOnScreen) {
  const QImage shot = Grab();
  const QColor face = ButtonFace(window);
  // Palette tiles show their colour along their bottom row, whatever their picture.
  for (int i = 0; i < kPaletteTileCount; ++i) {
    EXPECT_EQ(shot.pixelColor(PalettePx(i).left() + 20, PalettePx(i).bottom()),
              FromColour(kPaletteColours[i]))
        << i;
  }
  EXPECT_EQ(shot.pixelColor(PalettePx(9).center()), FromColour(kIndicatorColour));
  // Overlays and block lines in the button-face colour; the blank store likewise.
  for (int cell : {0, 40, 80}) EXPECT_EQ(shot.pixelColor(CellPx(cell).center()), face) << cell;
  EXPECT_EQ(shot.pixelColor(BlockLinePx(0).center()), face);
  EXPECT_EQ(shot.pixelColor(Px(kBlankStoreTwips).center()), face);
  EXPECT_EQ(shot.pixelColor(680, 668), face);  // the window itself
}

const TextElement& TextElementNamed(const char* name) {
  for (const TextElement& element : kTextElements) {
    if (std::string_view(element.name) == name) return element;
  }
  throw std::invalid_argument(name);
}

// A colour of the table as the window draws it: the system's default as `systemDefault`.
QColor Drawn(Colour colour, const QColor& systemDefault) {
  return colour.IsSystemDefault() ? systemDefault : FromColour(colour);
}

// In each label's table colours: background in a corner, and somewhere in the text exactly the
// text colour.
TEST_F(WindowLayoutTest, LabelColoursOnScreen) {
  window.findChild<QPushButton*>("Command1")->click();  // gives Label3 its message
  const QImage shot = Grab();
  const QColor text = window.palette().color(QPalette::WindowText);
  for (const char* name : {"Label9", "Label1", "Label3", "Label10", "Label8", "Label6", "Label12",
                           "Label11", "Label13"}) {
    const TextElement& label = TextElementNamed(name);
    const QRect r = Element(name)->geometry();
    EXPECT_EQ(shot.pixelColor(r.left() + 1, r.bottom() - 1),
              Drawn(label.background, ButtonFace(window)))
        << name;
    const QColor ink = Drawn(label.foreground, text);
    bool textColourSeen = false;
    for (int y = r.top(); y <= r.bottom() && !textColourSeen; ++y) {
      for (int x = r.left(); x <= r.right() && !textColourSeen; ++x) {
        textColourSeen = shot.pixelColor(x, y) == ink;
      }
    }
    EXPECT_TRUE(textColourSeen) << name;
  }
}

TEST_F(WindowLayoutTest, ButtonsFieldsAndTheirFonts) {
  auto* setProblem = Element<QPushButton>("Command1");
  EXPECT_EQ(setProblem->text(), QString::fromUtf8("問題セット"));
  EXPECT_EQ(setProblem->palette().color(QPalette::Button), FromBgr(0x00008080));
  EXPECT_EQ(Element<QPushButton>("Command2")->text(), QString::fromUtf8("解答を見る"));
  EXPECT_EQ(Element<QPushButton>("Command3")->text(), QString::fromUtf8("▲"));
  EXPECT_EQ(Element<QPushButton>("Command4")->text(), QString::fromUtf8("▼"));
  // The arrows use the window's default font: the desktop's size, the Japanese family.
  for (const char* arrow : {"Command3", "Command4"}) {
    const QFont font = Element<QPushButton>(arrow)->font();
    EXPECT_EQ(font, window.font()) << arrow;
    // The Japanese Gothic that the window's fonts name: the first installed of its list.
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family == "IPAPGothic" || family == QString::fromUtf8("ＭＳ Ｐゴシック")) << arrow;
    EXPECT_EQ(font.families(), QStringList{family}) << arrow;
    EXPECT_EQ(font.pointSizeF(), QApplication::font().pointSizeF()) << arrow;
  }

  struct FontCase {
    const char* name;
    int pixels;
    bool bold;
    bool italic;
  };
  const FontCase cases[] = {{"Command1", 15, false, false},
                            {"Command2", 15, false, false},
                            {"Text1", 19, false, false},
                            {"Text2", 15, false, false},
                            {"Text3", 24, true, false}};
  for (const FontCase& c : cases) {
    const QFont font = Element(c.name)->font();
    const QFontInfo info(font);
    EXPECT_EQ(info.pixelSize(), c.pixels) << c.name;
    EXPECT_EQ(font.bold(), c.bold) << c.name;
    EXPECT_TRUE(info.family() == "IPAPGothic" ||
                info.family() == QString::fromUtf8("ＭＳ Ｐゴシック"))
        << c.name << " " << info.family().toStdString();
  }
  for (const char* name : {"Text1", "Text2", "Text3"}) {
    auto* field = Element<QLineEdit>(name);
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << name;
    EXPECT_FALSE(field->isReadOnly()) << name;
  }
  EXPECT_EQ(FieldText("Text1"), "1");
  EXPECT_EQ(FieldText("Text2"), "");
  EXPECT_EQ(FieldText("Text3"), "-1:-1:-1");
}

TEST_F(WindowLayoutTest, LabelFontsAndTexts) {
  struct Case {
    const char* name;
    const char* text;
    int pixels;
    bool bold;
    bool italic;
  };
  const Case cases[] = {
      {"Label9", "ミナセリア", 19, false, true},
      {"Label1", "第\u3000\u3000\u3000\u3000問", 21, false, false},
      {"Label4", "お手つき回数\u3000\u3000\u3000\u3000回", 15, false, false},
      {"Label3", "", 15, true, false},
      {"Label7", "時間", 21, false, false},
      {"Label2", "使用する漢字", 15, false, false},
      {"Label5", "\u3000選択した漢字", 15, false, false},
      {"Label8", "quvel-58ギャラリー\u3000パズルコーナー", 24, false, false},
      {"Label6",
       "\u3000ミナセリア\u3000（ＨＰ公開版\u3000全２問）              "
       "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000ルール\u3000\u3000"
       "９Ｘ９のワクに９個の漢字が縦９列・横９列のおよび太線で囲まれた３Ｘ３の各ブロックに重複しな"
       "い"
       "ように１文字ずつ入ります。",
       19, true, false},
      {"Label12", "ご意見ご感想はこちらまで", 15, false, false},
  };
  for (const Case& c : cases) {
    auto* label = Element<TextLabel>(c.name);
    EXPECT_EQ(label->Text(), QString::fromUtf8(c.text)) << c.name;
    const QFontInfo info(label->font());
    EXPECT_EQ(info.pixelSize(), c.pixels) << c.name;
    EXPECT_EQ(info.bold(), c.bold) << c.name;
    EXPECT_EQ(info.italic(), c.italic) << c.name;
    EXPECT_TRUE(info.family() == "IPAPGothic" ||
                info.family() == QString::fromUtf8("ＭＳ Ｐゴシック"))
        << c.name << " " << info.family().toStdString();
  }
  // The free lines: the addresses are placeholders.
  EXPECT_TRUE(Element<TextLabel>("Label11")->Text().contains("https://www.example.jp/"));
  EXPECT_TRUE(Element<TextLabel>("Label11")->Text().contains("mail@example.jp"));
  EXPECT_FALSE(Element<TextLabel>("Label10")->Text().isEmpty());
  EXPECT_FALSE(Element<TextLabel>("Label13")->Text().isEmpty());
}

}  // namespace
}  // namespace minaseria::testing_window
