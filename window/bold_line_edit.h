#pragma once

#include <QLineEdit>
#include <QPoint>
#include <optional>

#include "synthetic_bold.h"

class QTextLayout;

namespace minaseria {

// A line edit whose bold keeps its weight where Qt would draw a synthetic bold thinner
// (synthetic_bold.h). Qt lays out, edits and draws the text, the caret and the selection as in
// any line edit; then, where needed, the field paints over Qt's glyphs what the bold of the
// device's size adds to them, at the place Qt drew them, in the selection's colours where the
// text is selected.
class BoldLineEdit final : public QLineEdit {
 public:
  explicit BoldLineEdit(QWidget* parent = nullptr);

  // Lays out in `layout` the text the field shows, as the field lays it out, and returns where
  // the field draws it: the top-left of its line, in the field's coordinates. Nothing while an
  // input method composes, whose text the field shows inside its own.
  std::optional<QPoint> LayOutShownText(QTextLayout& layout) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // The part of the field that its text is drawn in.
  QRect TextArea() const;
  SyntheticBold::Pens Pens(const QTextLayout& layout, QPoint origin) const;

  SyntheticBold bold_;
  bool composing_ = false;
};

}  // namespace minaseria
