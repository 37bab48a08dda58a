#include "bold_line_edit.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace minaseria {

BoldLineEdit::BoldLineEdit(QWidget* parent) : QLineEdit(parent) {}

// The field's text is one line, its trailing blanks included, in the direction of its text. The
// line edit reports where its caret is, a box around it (cursorRect), whose top is the top of
// the text's line and whose middle is the caret, any odd pixel on its left: the caret's x less
// the caret's place in the line is where the line starts, however the field aligns or scrolls
// its text.
std::optional<QPoint> BoldLineEdit::LayOutShownText(QTextLayout& layout) const {
  if (composing_) return std::nullopt;
  const QString text = displayText();
  layout.setText(text);
  layout.setFont(font());
  QTextOption option;
  option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return std::nullopt;

  QStyleOptionFrame frame;
  initStyleOption(&frame);
  const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &frame, this);
  const QRect around = cursorRect();
  const int caretX = around.left() + (around.width() - caretWidth + 1) / 2;
  return QPoint(caretX - qRound(line.cursorToX(cursorPosition())), around.top());
}

QRect BoldLineEdit::TextArea() const {
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  return style()->subElementRect(QStyle::SE_LineEditContents, &frame, this) - textMargins();
}

SyntheticBold::Pens BoldLineEdit::Pens(const QTextLayout& layout, QPoint origin) const {
  SyntheticBold::Pens pens{palette().text().color(), palette().highlightedText().color()};
  if (hasSelectedText()) {
    const QTextLine line = layout.lineAt(0);
    const qreal from = line.cursorToX(selectionStart());
    const qreal to = line.cursorToX(selectionEnd());
    pens.selectionLeft = origin.x() + std::min(from, to);
    pens.selectionRight = origin.x() + std::max(from, to);
  }
  return pens;
}

void BoldLineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  if (!bold_.Needed(font(), painter)) return;
  QTextLayout layout;
  const std::optional<QPoint> origin = LayOutShownText(layout);
  if (!origin) return;
  painter.setClipRect(TextArea());
  bold_.PaintOver(painter, font(), layout, *origin, Pens(layout, *origin));
}

void BoldLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  composing_ = !event->preeditString().isEmpty();
  QLineEdit::inputMethodEvent(event);
}

}  // namespace minaseria
