#pragma once

#include <QAccessible>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include "colour.h"
#include "layout.h"
#include "look.h"
#include "synthetic_bold.h"

namespace minaseria {

// An opaque label: its background fills its rectangle and its text is drawn from the top,
// wrapped at its width (or kept on one line), left-aligned or centred. Its font() is the font
// the text is drawn in, after any fitting onto one line.
class TextLabel final : public QWidget {
 public:
  struct Look {
    QFont font;
    Colour background = kSystemDefaultColour;
    Colour foreground = kSystemDefaultColour;
    TextAlign align = TextAlign::Left;
    TextFlow flow = TextFlow::Wrap;
    QString breakBefore;         // the drawn text starts a new line before this, if present
    int readableWidth = 0;       // SingleLine: the text ends within this many pixels; 0: the width
    bool designMetrics = false;  // measured in the font's fractional advances (text_label.cpp)
  };

  // Its colours come from `colours`.
  TextLabel(QWidget* parent, const QRect& geometry, Look look, const QString& text,
            const WindowLook& colours);

  // The label at another place or size, in another font: the window's layout at a new scale.
  void SetPlaceAndLook(const QRect& geometry, Look look);
  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  // Assistive technology reads the text as the label's name, in this role.
  void SetSpokenRole(QAccessible::Role role) { spokenRole_ = role; }
  QAccessible::Role SpokenRole() const { return spokenRole_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  // Lays `drawn` out in the drawn font at the label's width; returns the widest line's width.
  qreal LayOutLines(const QString& drawn);

  Look look_;
  const WindowLook& colours_;
  QString text_;
  QTextLayout layout_;
  SyntheticBold bold_;
  int laidOutWidth_ = -1;
  QAccessible::Role spokenRole_ = QAccessible::StaticText;
};

}  // namespace minaseria
