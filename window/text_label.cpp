#include "text_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <utility>

#include "announcement.h"

namespace minaseria {
namespace {

// The text with a line separator in front of `breakBefore`, which QTextLayout treats as a
// forced line break; the label keeps its text as given.
QString TextToDraw(const QString& text, const QString& breakBefore) {
  if (breakBefore.isEmpty()) return text;
  const qsizetype at = text.indexOf(breakBefore);
  if (at <= 0) return text;
  QString drawn = text;
  drawn.insert(at, QChar::LineSeparator);
  return drawn;
}

// The labels' options for laying out `wrap`ped text. In design metrics the lines are measured
// with the font's own fractional advances, in proportion to the font's size, as a layout drawn
// smaller than the design needs; at the design's own size on Linux, FreeType's whole-pixel
// advances are the design's.
QTextOption LabelTextOption(QTextOption::WrapMode wrap, bool designMetrics) {
  QTextOption option;
  option.setWrapMode(wrap);
#ifdef Q_OS_WIN
  // Windows' font engine (GDI) rounds every character's advance to whole pixels, so a line
  // measures wider or narrower than on Linux and the rules text breaks a character earlier.
  designMetrics = true;
#endif
  option.setUseDesignMetrics(designMetrics);
  return option;
}

qreal OneLineWidth(const QFont& font, const QString& text, bool designMetrics) {
  QTextLayout layout(text, font);
  layout.setTextOption(LabelTextOption(QTextOption::NoWrap, designMetrics));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return line.naturalTextWidth();
}

// `font` with its letters drawn just close enough together for `text`, whose one-line width in
// `font` is `natural`, to fit on one line of `width` pixels; `font` itself when it fits already.
QFont FontFittingOneLine(const QFont& font, const QString& text, int width, qreal natural,
                         bool designMetrics) {
  if (natural <= width || text.size() < 2) return font;
  // Letter spacing goes after every character, the last one too, where it moves nothing that
  // shows: the text's visible width changes by (characters - 1) spacings. A quarter pixel at a
  // time, because glyph positions may be rounded to whole pixels.
  const auto gaps = static_cast<qreal>(text.size() - 1);
  qreal spacing = std::floor(4 * (width - natural) / gaps) / 4;
  QFont fitted = font;
  for (int attempt = 0; attempt < 16; ++attempt) {
    fitted.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    if (OneLineWidth(fitted, text, designMetrics) - spacing <= width) break;
    spacing -= 0.25;
  }
  return fitted;
}

}  // namespace

TextLabel::TextLabel(QWidget* parent, const QRect& geometry, Look look, const QString& text,
                     const WindowLook& colours)
    : QWidget(parent), look_(std::move(look)), colours_(colours), text_(text) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(geometry);
  LayOut();
}

void TextLabel::SetPlaceAndLook(const QRect& geometry, Look look) {
  look_ = std::move(look);
  setGeometry(geometry);
  LayOut();
  update();
}

void TextLabel::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  LayOut();
  update();
  // The label's name is its text.
  AnnounceNameChange(this);
}

// A caption kept on one line is laid out in its own font first; only a text too wide for that
// is laid out again, closer together.
void TextLabel::LayOut() {
  const QString drawn = TextToDraw(text_, look_.breakBefore);
  setFont(look_.font);
  const qreal natural = LayOutLines(drawn);
  if (look_.flow != TextFlow::SingleLine) return;
  const int lineWidth = look_.readableWidth > 0 ? look_.readableWidth : width();
  if (natural <= lineWidth) return;
  setFont(FontFittingOneLine(look_.font, drawn, lineWidth, natural, look_.designMetrics));
  LayOutLines(drawn);
}

qreal TextLabel::LayOutLines(const QString& drawn) {
  const bool oneLine = look_.flow == TextFlow::SingleLine;
  layout_.setText(drawn);
  layout_.setFont(font());
  layout_.setTextOption(
      LabelTextOption(oneLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere,
                      look_.designMetrics));
  layout_.beginLayout();
  qreal top = 0;
  qreal widest = 0;
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(width());
    const qreal natural = line.naturalTextWidth();
    widest = std::max(widest, natural);
    const qreal left = look_.align == TextAlign::Centre ? (width() - natural) / 2 : 0;
    // Whole-pixel line tops: every line sits on the pixel grid the same way.
    line.setPosition(QPointF(left, std::round(top)));
    top += line.height();
  }
  layout_.endLayout();
  laidOutWidth_ = width();
  return widest;
}

void TextLabel::resizeEvent(QResizeEvent* /*event*/) {
  if (width() != laidOutWidth_) LayOut();
}

void TextLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), colours_.LabelBackground(look_.background, palette()));
  painter.setPen(colours_.LabelText(look_.foreground, palette()));
  if (bold_.Needed(font(), painter)) {
    bold_.Draw(painter, font(), layout_, QPointF(0, 0));
  } else {
    layout_.draw(&painter, QPointF(0, 0));
  }
}

}  // namespace minaseria
