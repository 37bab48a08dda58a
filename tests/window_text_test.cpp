// How the texts read on the rendered window: whole, on the lines the layout intends.
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "text_label.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

bool IsInk(QColor pixel, QColor background) {
  return std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
             std::abs(pixel.blue() - background.blue()) >
         90;
}

// The bounds of the pixels in `area` of `image` that stand out from `background`.
QRect InkBounds(const QImage& image, const QRect& area, QColor background) {
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (IsInk(image.pixelColor(x, y), background)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

class WindowTextTest : public WindowTest {
 protected:
  // What the label alone draws, before anything on top of it.
  QImage LabelImage(TextLabel& label) {
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  QColor Background(const QImage& labelImage) {
    return labelImage.pixelColor(labelImage.width() - 1, labelImage.height() - 1);
  }
  int LineHeight(const TextLabel& label) {
    return static_cast<int>(std::ceil(QFontMetricsF(label.font()).height()));
  }
};

struct Caption {
  const char* name;
  const char* fieldInGap;  // nullptr: none
  bool centred;
};

// Captions that read on one line. Each stays on its first line, its ink ends inside the label,
// no field or button on top hides any of it, and the window shows every ink pixel as the label
// drew it. Around a field, ink lies on both sides: the last character right of the field.
TEST_F(WindowTextTest, OneLineCaptionsReadWhole) {
  const Caption captions[] = {
      {"Label1", "Text1", false}, {"Label4", "Text2", false}, {"Label5", nullptr, false},
      {"Label2", nullptr, true},  {"Label12", nullptr, true}, {"Label7", nullptr, true},
      {"Label9", nullptr, true},  {"Label8", nullptr, true},
  };
  const QImage shot = Grab();
  const QList<QWidget*> siblings =
      window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (const Caption& caption : captions) {
    SCOPED_TRACE(caption.name);
    auto* label = Element<TextLabel>(caption.name);
    const QImage own = LabelImage(*label);
    const QColor background = Background(own);
    const QRect ink = InkBounds(own, own.rect(), background);
    ASSERT_FALSE(ink.isNull());
    EXPECT_LT(ink.bottom(), LineHeight(*label));
    EXPECT_LT(ink.right(), own.width() - 1);
    EXPECT_GT(ink.left(), 0);

    for (QWidget* other : siblings) {
      if (other == label || dynamic_cast<TextLabel*>(other) != nullptr) continue;
      const QRect covered = other->geometry().intersected(label->geometry());
      if (covered.isEmpty()) continue;
      EXPECT_TRUE(InkBounds(own, covered.translated(-label->pos()), background).isNull())
          << "ink under " << other->objectName().toStdString();
    }
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
      for (int x = ink.left(); x <= ink.right(); ++x) {
        if (!IsInk(own.pixelColor(x, y), background)) continue;
        ASSERT_EQ(shot.pixelColor(label->pos() + QPoint(x, y)), own.pixelColor(x, y))
            << x << "," << y;
      }
    }
    if (caption.fieldInGap != nullptr) {
      const QRect field = Element(caption.fieldInGap)->geometry().translated(-label->pos());
      EXPECT_LT(ink.left(), field.left());
      EXPECT_GT(ink.right(), field.right());
    }
    if (caption.centred) {
      EXPECT_LE(std::abs(ink.left() - (own.width() - 1 - ink.right())), 3);
    }
  }
}

// Draws `text` on one line, left-aligned from `top`, as a reference for the panel's lines.
QImage Reference(const TextLabel& label, QColor background, QColor pen, const QString& text,
                 qreal top, int flags = 0) {
  QImage image(label.size(), QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  painter.setFont(label.font());
  painter.setPen(pen);
  painter.drawText(QRectF(0, top, label.width(), label.height()),
                   Qt::AlignLeft | Qt::AlignTop | flags, text);
  return image;
}

int DifferingPixels(const QImage& a, const QImage& b, const QRect& area, QPoint shift = {}) {
  int differing = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QPoint there = QPoint(x, y) + shift;
      differing += !b.rect().contains(there) || a.pixel(x, y) != b.pixel(there);
    }
  }
  return differing;
}

// Whether `area` of `a` shows exactly what `reference` shows, allowing the reference to sit up
// to a pixel off: drawText and a label may round a fractional baseline differently.
bool ShowsTheSame(const QImage& a, const QImage& reference, const QRect& area) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (DifferingPixels(a, reference, area, QPoint(dx, dy)) == 0) return true;
    }
  }
  return false;
}

// The rules panel: the title alone on the first line, "ルール" at the start of the second, and
// the rule to its last "。" inside the panel.
TEST_F(WindowTextTest, RulesPanelBreaksBeforeTheRuleAndShowsItAll) {
  auto* panel = Element<TextLabel>("Label6");
  const QImage own = LabelImage(*panel);
  const QColor background = FromBgr(0x00C0FFC0);
  const QColor pen = FromBgr(0x00FF8080);
  ASSERT_EQ(Background(own), background);
  const qreal line = QFontMetricsF(panel->font()).height();
  const int width = own.width();
  auto band = [&](int n) {
    const int top = static_cast<int>(std::round(n * line));
    return QRect(0, top, width, static_cast<int>(std::round((n + 1) * line)) - top);
  };
  ASSERT_LE(3 * line, own.height());

  const QImage title =
      Reference(*panel, background, pen,
                QString::fromUtf8("\u3000ミナセリア\u3000（ＨＰ公開版\u3000全２問）"), 0);
  EXPECT_TRUE(ShowsTheSame(own, title, band(0)));

  const QImage rule =
      Reference(*panel, background, pen, QString::fromUtf8("ルール"), band(1).top());
  const QRect ruleInk = InkBounds(rule, band(1), background);
  ASSERT_FALSE(ruleInk.isNull());
  EXPECT_TRUE(
      ShowsTheSame(own, rule, QRect(0, band(1).top(), ruleInk.right() + 2, band(1).height())));

  // From "ルール" on, the panel reads exactly as the rule wrapped on its own, over two lines.
  const QString ruleText = panel->Text().mid(panel->Text().indexOf(QString::fromUtf8("ルール")));
  const QRectF needed = QFontMetricsF(panel->font())
                            .boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, ruleText);
  EXPECT_LE(needed.height(), 2 * line + 1);
  const QImage wrapped =
      Reference(*panel, background, pen, ruleText, band(1).top(), Qt::TextWordWrap);
  EXPECT_TRUE(ShowsTheSame(own, wrapped, band(1).united(band(2)).adjusted(1, 1, -1, -1)));
  const QRect third = InkBounds(own, band(2), background);
  ASSERT_FALSE(third.isNull());
  EXPECT_LT(third.right(), width - 1);
  const int belowThird = band(2).bottom() + 1;
  EXPECT_TRUE(InkBounds(wrapped, QRect(0, belowThird, width, own.height() - belowThird), background)
                  .isNull())
      << "the rule needs more than two lines";
}

// The break is the panel's own, not a matter of how wide the blanks happen to be: on a panel
// wide enough for "ルール" to follow the blanks, it still begins the second line.
TEST_F(WindowTextTest, RulesPanelBreaksBeforeTheRuleWhateverTheWidth) {
  auto* panel = Element<TextLabel>("Label6");
  panel->resize(900, panel->height());
  const QImage own = LabelImage(*panel);
  const QColor background = FromBgr(0x00C0FFC0);
  const QColor pen = FromBgr(0x00FF8080);
  const qreal line = QFontMetricsF(panel->font()).height();
  const int secondTop = static_cast<int>(std::round(line));
  const QImage rule = Reference(*panel, background, pen, QString::fromUtf8("ルール"), secondTop);
  const QRect ruleInk = InkBounds(rule, rule.rect(), background);
  ASSERT_FALSE(ruleInk.isNull());
  EXPECT_TRUE(ShowsTheSame(
      own, rule, QRect(1, secondTop, ruleInk.right() + 1, ruleInk.bottom() - secondTop + 1)));
  const QImage title = Reference(*panel, background, pen,
                                 QString::fromUtf8("　ミナセリア　（ＨＰ公開版　全２問）"), 0);
  EXPECT_TRUE(ShowsTheSame(own, title, QRect(1, 1, 898, secondTop - 1)));
}

// Every wrapping label shows all of its text: the lines it needs fit its height.
TEST_F(WindowTextTest, FreeLinesAndMessagesFitTheirLabels) {
  for (const char* name : {"Label10", "Label11", "Label13"}) {
    auto* label = Element<TextLabel>(name);
    const QImage own = LabelImage(*label);
    const QRect ink = InkBounds(own, own.rect(), Background(own));
    ASSERT_FALSE(ink.isNull()) << name;
    EXPECT_LT(ink.bottom(), LineHeight(*label)) << name << " needs one line";
    EXPECT_LT(ink.right(), own.width() - 1) << name;
  }
  // The longest message, the start-again notice, wraps inside the message line.
  Click(kSetProblemButton);
  for (int miss = 0; miss < 10; ++miss) ClickCell(0);
  auto* message = Element<TextLabel>("Label3");
  ASSERT_EQ(message->Text(), QString::fromUtf8("お手つきを１０回したのでやり直しです。"));
  const QImage own = LabelImage(*message);
  const QRect ink = InkBounds(own, own.rect(), Background(own));
  EXPECT_GE(ink.bottom(), LineHeight(*message));  // two lines
  EXPECT_LT(ink.bottom(), own.height() - 1);
  EXPECT_LE(std::abs(ink.left() - (own.width() - 1 - ink.right())), 3);  // centred
}

}  // namespace
}  // namespace minaseria::testing_window
