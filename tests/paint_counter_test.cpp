/*
 * Checks PaintCounter against real Qt windows, since tests that count repaints rest on its
 * numbers. Each test calls Build first, which shows the window and then attaches the counter, and
 * afterwards compares the total from PaintsDuring with the counts per widget.
 */
#include "paint_counter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace minaseria {
namespace {

// A shown window with two boxes side by side. Opaque boxes fill their own background, so
// repainting one of them leaves the window beneath alone.
class PaintCounterTest : public testing::Test {
 protected:
  void Build(bool opaqueBoxes) {
    window = std::make_unique<QWidget>();
    window->resize(200, 100);
    left = new QLabel(window.get());
    right = new QLabel(window.get());
    left->setGeometry(10, 10, 80, 80);
    right->setGeometry(110, 10, 80, 80);
    left->setAutoFillBackground(opaqueBoxes);
    right->setAutoFillBackground(opaqueBoxes);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Made once the window is exposed; what remains of the first painting is flushed by
    // PaintsDuring before it counts.
    counter = std::make_unique<PaintCounter>(window.get());
  }

  std::unique_ptr<QWidget> window;
  QLabel* left = nullptr;
  QLabel* right = nullptr;
  // Declared after the window so that it is destroyed first, while the root it points to still
  // exists.
  std::unique_ptr<PaintCounter> counter;
};

TEST_F(PaintCounterTest, UpdatingOneOpaqueBoxRepaintsOnlyThatBox) {
  Build(true);
  EXPECT_EQ(counter->PaintsDuring([&] { right->update(); }), 1);
  EXPECT_EQ(counter->CountFor(right), 1);
  EXPECT_EQ(counter->CountFor(left), 0);
  EXPECT_EQ(counter->CountFor(window.get()), 0);
}

TEST_F(PaintCounterTest, UpdatesBeforeOneFlushPaintEachBoxOnce) {
  Build(true);
  // Qt merges the three requests for the right box into one paint event, so the total is 1 + 1 =
  // 2.
  EXPECT_EQ(counter->PaintsDuring([&] {
    right->setText("1");
    right->setText("2");
    right->update();
    left->update();
  }),
            2);
  EXPECT_EQ(counter->CountFor(right), 1);
  EXPECT_EQ(counter->CountFor(left), 1);
}

TEST_F(PaintCounterTest, SeeThroughBoxAlsoRepaintsTheWindowBeneath) {
  Build(false);
  // Without a filled background the window has to be painted under the box first: one event for
  // each makes 2.
  EXPECT_EQ(counter->PaintsDuring([&] { right->update(); }), 2);
  EXPECT_EQ(counter->CountFor(right), 1);
  EXPECT_EQ(counter->CountFor(window.get()), 1);
}

TEST_F(PaintCounterTest, NothingChangedPaintsNothing) {
  Build(true);
  EXPECT_EQ(counter->PaintsDuring([] {}), 0);
  // Each PaintsDuring starts from zero, so the window's count below belongs to this call alone.
  EXPECT_EQ(counter->PaintsDuring([&] {
    right->hide();
    right->update();
  }),
            1)
      << "hiding repaints what was under the box; a hidden box is not painted";
  EXPECT_EQ(counter->CountFor(window.get()), 1);
}

TEST_F(PaintCounterTest, OtherWindowsAreNotCounted) {
  Build(true);
  QLabel other;
  other.setAutoFillBackground(true);
  other.resize(50, 50);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  // The counter filters events of the whole application, so it does see this paint and must drop
  // it as outside its root.
  EXPECT_EQ(counter->PaintsDuring([&] { other.update(); }), 0);
  EXPECT_EQ(counter->PaintsDuring([&] {
    other.update();
    left->update();
  }),
            1);
  EXPECT_EQ(counter->Painted(), QList<const QWidget*>{left});
}

}  // namespace
}  // namespace minaseria
