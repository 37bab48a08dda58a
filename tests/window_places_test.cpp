// Where assistive technology is told the window's elements lie: every cell, palette box, label,
// field and button, the cover and the window itself, each where the window draws it, in the
// pixels that assistive technology counts, which on the offscreen platform, as on X, are the
// screen's device pixels (window/assistive_pixels.h). At the zooms from the smallest to the
// largest, in a window resized by its edges, and at the run's desktop scale (--scale), within
// a device pixel of where the platform shows it.
#include <QtGui/qpa/qplatformwindow.h>

#include <QAccessible>
#include <QLineEdit>
#include <string>

#include "screen_reader_on.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

// Logical pixels at the run's scale; large enough for the window at three times its size at its
// designed place.
constexpr QSize kLargeScreen{2200, 2200};

bool Told(Element::Kind kind) {
  using K = Element::Kind;
  return kind == K::Label || kind == K::Cell || kind == K::PaletteBox || kind == K::Cover ||
         kind == K::TextField || kind == K::Button;
}

QAccessibleInterface* Find(QAccessibleInterface* root, const QString& name) {
  if (root == nullptr) return nullptr;
  if (root->object() != nullptr && root->object()->objectName() == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* found = Find(root->child(i), name)) return found;
  }
  return nullptr;
}

// Each side within a device pixel: Qt places the window in whole logical pixels.
bool Near(const QRect& a, const QRect& b) {
  return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1 && qAbs(a.width() - b.width()) <= 1 &&
         qAbs(a.height() - b.height()) <= 1;
}

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

class WindowPlacesTest : public WindowTest {
 protected:
  WindowPlacesTest() : WindowTest(kLargeScreen) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Until a problem is set, the board shows no cell.
    Click(kSetProblemButton);
  }

  QAccessibleInterface* Interface(const QString& name) {
    return Find(QAccessible::queryAccessibleInterface(&window), name);
  }
  // Where the platform shows the client area, in device pixels.
  QRect Device() const { return window.windowHandle()->handle()->geometry(); }
  // `drawn`, a rectangle of the client area in logical pixels, on the screen in device pixels.
  QRect OnScreen(const QRect& drawn) const {
    const qreal scale = TestScale();
    return {Device().x() + qRound(drawn.x() * scale), Device().y() + qRound(drawn.y() * scale),
            qRound(drawn.width() * scale), qRound(drawn.height() * scale)};
  }

  // Every element told where it is drawn with the design at `zoom`, from `offset`.
  void ExpectEachWhereDrawn(double zoom, QPoint offset, const std::string& what) {
    EXPECT_PRED2(Near, QAccessible::queryAccessibleInterface(&window)->rect(), Device()) << what;
    for (const DesignedElement& designed : WindowDesign()) {
      if (!Told(designed.element.kind)) continue;
      QAccessibleInterface* element = Interface(designed.name);
      ASSERT_NE(element, nullptr) << designed.name.toStdString();
      const QRect want = OnScreen(PxAt(designed.element.rect, zoom, offset));
      EXPECT_TRUE(Near(element->rect(), want))
          << what << ": " << designed.name.toStdString() << " told at " << Text(element->rect())
          << ", drawn at " << Text(want);
    }
  }

  // A point that assistive technology asks about, the middle of a cell as drawn, finds that
  // cell, from the window down.
  void ExpectHitTestFindsCell(int cell, double zoom, QPoint offset, const std::string& what) {
    const QPoint centre = OnScreen(PxAt(CellPx(cell), zoom, offset)).center();
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&window);
    while (QAccessibleInterface* below = found->childAt(centre.x(), centre.y())) found = below;
    EXPECT_EQ(found, Interface(ArrayName("Picture1", cell))) << what;
  }

 private:
  ScreenReaderOn screenReader_;
};

// From the smallest zoom to the largest by the keys, each told where it is drawn.
TEST_F(WindowPlacesTest, AtEveryZoomEachElementIsToldWhereItIsDrawn) {
  for (double zoom : {0.5, 1.0, 1.5, 2.0, 3.0}) {
    ZoomTo(zoom);
    ASSERT_DOUBLE_EQ(ShownZoom(), qRound(kWindowSize.width() * zoom) / double(kWindowSize.width()));
    const std::string what = "at zoom " + std::to_string(zoom);
    ExpectEachWhereDrawn(zoom, {}, what);
    ExpectHitTestFindsCell(40, zoom, {}, what);
  }
}

// A window of other proportions than the design's holds it with margins: the places move with
// the design. 1000 x 900 holds it at 900 / 669, 42 pixels in from the left.
TEST_F(WindowPlacesTest, InAResizedWindowEachElementIsToldWhereItIsDrawn) {
  window.resize(1000, 900);
  QCoreApplication::processEvents();
  const double zoom = 900.0 / kWindowSize.height();
  const QPoint offset(42, 0);
  ASSERT_EQ(PxAt(QRect(QPoint(), kWindowSize), zoom, offset).right(), 1000 - 42 - 1);
  ExpectEachWhereDrawn(zoom, offset, "resized to 1000x900");
  ExpectHitTestFindsCell(80, zoom, offset, "resized to 1000x900");
}

// A field's characters as a magnifier follows the caret: inside the field, and the point in the
// middle of one is that character's offset.
TEST_F(WindowPlacesTest, AFieldsCharactersLieInsideItWhereTheyAreTold) {
  ZoomTo(2);
  auto* field = Element<QLineEdit>("Text1");
  field->setText(QStringLiteral("123"));
  field->setCursorPosition(3);
  Grab();  // a field places its text where it draws it when it paints
  QAccessibleInterface* interface = Interface(QStringLiteral("Text1"));
  QAccessibleTextInterface* text = interface->textInterface();
  ASSERT_NE(text, nullptr);
  int previousRight = -1;

  for (int offset = 0; offset < 3; ++offset) {
    const QRect character = text->characterRect(offset);
    EXPECT_TRUE(interface->rect().contains(character))
        << offset << ": " << Text(character) << " outside " << Text(interface->rect());
    EXPECT_GT(character.left(), previousRight - 1) << offset;
    EXPECT_EQ(text->offsetAtPoint(character.center() - QPoint(character.width() / 4, 0)), offset);
    previousRight = character.right();
  }
}

}  // namespace
}  // namespace minaseria::testing_window
