// The window's bold texts keep the weight they have at one device pixel to the pixel: at every
// device pixel ratio and at every size a zoom gives them, a bold text has as much more ink than
// the same text regular as it has at 1x. Qt's FreeType engine synthesises the bold of the
// window's font, whose face has none, and draws it thinner through a scale and not at all from
// 64 pixels on (window/synthetic_bold.h). Each text is drawn by its own kind of widget into a
// picture of the ratio, as a screen of that ratio has it drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bold_line_edit.h"
#include "fonts.h"
#include "layout.h"
#include "look.h"
#include "puzzle_game.h"
#include "text_label.h"
#include "time_text.h"

namespace minaseria {
namespace {

QImage Render(QWidget& widget, qreal ratio) {
  QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  widget.render(&image);
  return image;
}

// The ink of `area` (logical pixels) of `image`: every pixel's distance from the colour of the
// area's top-left corner, where no text lies.
double Ink(const QImage& image, const QRect& area) {
  const QRect device = QRectF(QPointF(area.topLeft()) * image.devicePixelRatio(),
                              QSizeF(area.size()) * image.devicePixelRatio())
                           .toAlignedRect()
                           .intersected(image.rect());
  const QRgb background = image.pixel(device.topLeft());
  double ink = 0;
  for (int y = device.top(); y <= device.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = device.left(); x <= device.right(); ++x) {
      ink += std::abs(qRed(line[x]) - qRed(background)) +
             std::abs(qGreen(line[x]) - qGreen(background)) +
             std::abs(qBlue(line[x]) - qBlue(background));
    }
  }
  return ink;
}

// A text of the window and what it is drawn in: the design's element, the text it shows (the
// longest message on the message line, a running clock in the time field).
struct BoldText {
  const TextElement& element;
  QString text;
};

const TextElement& ElementNamed(const char* name) {
  for (const TextElement& element : kTextElements) {
    if (qstrcmp(element.name, name) == 0) return element;
  }
  throw std::logic_error(name);
}

std::vector<BoldText> BoldTexts() {
  return {
      {ElementNamed("Label3"), QString::fromUtf8(kTooManyMissesMessage)},
      {ElementNamed("Label6"), QString::fromUtf8(ElementNamed("Label6").text)},
      {ElementNamed("Text3"), QString::fromStdString(FormatElapsed(4507))},
  };
}

// The text drawn as the window draws it at `zoom` (the layout's scale) on a screen of `ratio`,
// in its bold or regular, with the ink measured where the text lies.
struct Drawn {
  double ink;
  QImage image;
};

Drawn Draw(const BoldText& bold, qreal zoom, qreal ratio, bool inBold) {
  const TextElement& element = bold.element;
  FontSpec spec = element.font;
  spec.bold = inBold;
  const QFont font = WindowFont(spec, {zoom, ratio});
  const QSize size = ToPixels(element.rect, zoom).size();
  if (element.kind == ElementKind::TextField) {
    BoldLineEdit field;
    field.setFont(font);
    field.setAlignment(Qt::AlignCenter);
    field.resize(size);
    field.setText(bold.text);
    const QImage image = Render(field, ratio);
    // Inside the frame.
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    return {Ink(image, field.rect().adjusted(frame, frame, -frame, -frame)), image};
  }
  static const WindowLook look;
  TextLabel label(
      nullptr, QRect(QPoint(), size),
      {font, element.background, element.foreground, element.align, element.flow,
       element.breakBefore ? QString::fromUtf8(element.breakBefore) : QString(), 0, zoom != 1},
      bold.text, look);
  const QImage image = Render(label, ratio);
  return {Ink(image, label.rect()), image};
}

double BoldToRegular(const BoldText& text, qreal zoom, qreal ratio) {
  return Draw(text, zoom, ratio, true).ink / Draw(text, zoom, ratio, false).ink;
}

// Every bold text of the design is one of the texts measured here.
TEST(SyntheticBold, EveryBoldTextOfTheWindowIsMeasured) {
  std::vector<std::string> bold;
  for (const TextElement& element : kTextElements) {
    if (element.font.bold) bold.emplace_back(element.name);
  }
  std::vector<std::string> measured;
  for (const BoldText& text : BoldTexts()) measured.emplace_back(text.element.name);
  EXPECT_EQ(measured, bold);
}

// Zooms up to 300 %, where the clock's font is 72 pixels; at 8/3 it is 64.
constexpr qreal kZooms[] = {1, 1.5, 2, 8.0 / 3, 3};
constexpr qreal kRatios[] = {1, 1.5, 2, 3};
// How far a bold text's ink may be from its share at 1x; Qt's own drawing at two device pixels
// to the pixel misses it by a fifth.
constexpr double kTolerance = 0.03;

TEST(SyntheticBold, KeepsItsWeightAtEveryRatioAndSize) {
  for (const BoldText& text : BoldTexts()) {
    const double atOne = BoldToRegular(text, 1, 1);
    // A bold worth the name: Qt's synthesis at 1x.
    EXPECT_GT(atOne, 1.4) << text.element.name;
    for (const qreal zoom : kZooms) {
      for (const qreal ratio : kRatios) {
        const double share = BoldToRegular(text, zoom, ratio);
        EXPECT_NEAR(share / atOne, 1, kTolerance)
            << text.element.name << " at zoom " << zoom << ", ratio " << ratio << ": " << share
            << " against " << atOne << " at 1x";
      }
    }
  }
}

// The clock field paints its glyphs where Qt put its own. With a regular font its layout drawn
// at the place it finds equals Qt's text pixel for pixel, selected or not; and with its bold,
// the selected text stays in the selection's colours.
class ClockField : public ::testing::TestWithParam<qreal> {
 protected:
  void SetUp() override {
    field.setFont(WindowFont(ElementNamed("Text3").font, {1, GetParam()}));
    field.setAlignment(Qt::AlignCenter);
    field.resize(ToPixels(ElementNamed("Text3").rect).size());
    field.setText(QString::fromStdString(FormatElapsed(4507)));
  }
  QRect InsideFrame() const {
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    return field.rect().adjusted(frame, frame, -frame, -frame);
  }
  // The field's text as its layout draws it at the place the field finds, on its background.
  QImage LayoutAtItsPlace() {
    QTextLayout layout;
    const std::optional<QPoint> origin = field.LayOutShownText(layout);
    EXPECT_TRUE(origin.has_value());
    QImage image(Render(field, GetParam()).size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(GetParam());
    image.fill(field.palette().base().color());
    QPainter painter(&image);
    painter.setPen(field.palette().text().color());
    QList<QTextLayout::FormatRange> selections;
    if (field.hasSelectedText()) {
      QTextLayout::FormatRange selected;
      selected.start = field.selectionStart();
      selected.length = field.selectionLength();
      selected.format.setBackground(field.palette().highlight());
      selected.format.setForeground(field.palette().highlightedText());
      selections.append(selected);
    }
    layout.draw(&painter, origin.value_or(QPoint()), selections);
    return image;
  }
  int DifferingInsideFrame(const QImage& a, const QImage& b) const {
    const QRect device = QRectF(QPointF(InsideFrame().topLeft()) * GetParam(),
                                QSizeF(InsideFrame().size()) * GetParam())
                             .toAlignedRect();
    int differing = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
      for (int x = device.left(); x <= device.right(); ++x)
        differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing;
  }

  BoldLineEdit field;
};

// Wherever the field puts its text: centred, with the caret at its end or its start, part of it
// selected, or scrolled along a text wider than the field.
TEST_P(ClockField, FindsWhereQtDrawsItsText) {
  FontSpec regular = ElementNamed("Text3").font;
  regular.bold = false;
  field.setFont(WindowFont(regular, {1, GetParam()}));
  const QString clock = field.text();
  const QString wide = QString::fromUtf8("12:34:56 78:90:12 34:56:78");
  struct Case {
    const char* what;
    QString text;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"caret at the end", clock, [] {}},
      {"caret at the start", clock, [&] { field.setCursorPosition(0); }},
      {"part selected", clock, [&] { field.setSelection(2, 4); }},
      {"scrolled to the end", wide, [] {}},
      {"scrolled back to the start", wide, [&] { field.setCursorPosition(0); }},
      {"scrolled, part selected", wide, [&] { field.setSelection(9, 8); }},
  };
  for (const Case& c : cases) {
    field.setText(c.text);
    Render(field, GetParam());  // the field places its text as it paints
    c.edit();
    const QImage qt = Render(field, GetParam());
    EXPECT_EQ(DifferingInsideFrame(qt, LayoutAtItsPlace()), 0) << c.what;
  }
}

TEST_P(ClockField, PaintsSelectedTextInTheSelectionsColours) {
  field.setSelection(2, 4);
  const QImage image = Render(field, GetParam());
  QTextLayout layout;
  const QPoint origin = field.LayOutShownText(layout).value_or(QPoint());
  const QTextLine line = layout.lineAt(0);
  const QRectF selection(origin.x() + line.cursorToX(2), origin.y(),
                         line.cursorToX(6) - line.cursorToX(2), line.height());
  // Whole device pixels inside the selection, a pixel in from its edges.
  const QRect inside = QRectF(selection.topLeft() * GetParam(), selection.size() * GetParam())
                           .toAlignedRect()
                           .adjusted(1, 1, -1, -1);
  const int highlight = qGray(field.palette().highlight().color().rgb());
  int darker = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      darker += qGray(image.pixel(x, y)) < highlight - 2;
    }
  }
  EXPECT_EQ(darker, 0) << "text's pen in the selection";
  EXPECT_GT(Ink(image, selection.toAlignedRect()), 0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ClockField, ::testing::Values(1, 1.5, 2, 3),
                         [](const ::testing::TestParamInfo<qreal>& info) {
                           return "ratio" + std::to_string(static_cast<int>(info.param * 10));
                         });

}  // namespace
}  // namespace minaseria
