#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <functional>

namespace minaseria {

// Counts the paint events that reach the widgets of one window, so a test can check how many
// boxes an operation repaints. The window must be shown (the offscreen platform will do);
// repaints are delivered by Flush(), so the counts do not depend on timing.
//
//   PaintCounter counter(&window);
//   const int painted = counter.PaintsDuring([&] { label->setText("x"); });
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* root) : root_(root) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  // Delivers every pending repaint. Qt posts one update request per window and paints every
  // dirty widget when it is handled; a second round catches requests posted while painting.
  static void Flush() {
    for (int round = 0; round < 2; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  // Delivers what is pending and starts counting from zero.
  void Reset() {
    Flush();
    counts_.clear();
    regions_.clear();
  }

  // Runs `operation`, delivers the repaints it caused and returns their number.
  int PaintsDuring(const std::function<void()>& operation) {
    Reset();
    operation();
    Flush();
    return Total();
  }

  int Total() const {
    int total = 0;
    for (int count : counts_) total += count;
    return total;
  }
  int CountFor(const QWidget* widget) const { return counts_.value(widget, 0); }
  // All that was painted of `widget`, in the coordinates of the counted window.
  QRegion RegionFor(const QWidget* widget) const { return regions_.value(widget); }
  // Every widget painted since the last Reset(), in no particular order.
  QList<const QWidget*> Painted() const { return counts_.keys(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      const auto* widget = static_cast<const QWidget*>(watched);
      if (widget == root_ || root_->isAncestorOf(widget)) {
        ++counts_[widget];
        const QRegion painted = static_cast<QPaintEvent*>(event)->region();
        regions_[widget] += painted.translated(widget->mapTo(root_, QPoint(0, 0)));
      }
    }
    return false;
  }

 private:
  const QWidget* root_;
  QHash<const QWidget*, int> counts_;
  QHash<const QWidget*, QRegion> regions_;
};

}  // namespace minaseria
