// A stand-in with the game's rough shape, to show that the start-up harness sees a difference:
// a window of the game's size holding plain coloured child widgets, one of which a one-second
// timer rewrites.
//
//   toy_window [--children N] [--late-paint MS]
//
// --late-paint holds back the first paint of the window by MS milliseconds after it is mapped,
// so a check can tell "mapped" from "painted". A click on the window's own background repaints
// the clicked pixel, so a check can tell that a click arrived.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "layout.h"  // the game's size

namespace {

class Window : public QWidget {
 public:
  explicit Window(int latePaintMs) : latePaintMs_(latePaintMs) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (latePaintMs_ > 0) {
      QThread::msleep(static_cast<unsigned long>(latePaintMs_));
      latePaintMs_ = 0;
    }
    QWidget::paintEvent(event);
  }

  void mousePressEvent(QMouseEvent* event) override {
    update(QRect(event->position().toPoint(), QSize(1, 1)));
  }

 private:
  int latePaintMs_;
};

int OptionValue(const QStringList& args, const QString& name, int fallback) {
  const qsizetype at = args.indexOf(name);
  return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// Lays the labels out in rows of 20 squares of 30 pixels; the first one shows the clock.
QLabel* AddChildren(QWidget& window, int count) {
  QLabel* clock = nullptr;
  for (int i = 0; i < count; ++i) {
    auto* label = new QLabel(&window);
    label->setGeometry(10 + (i % 20) * 33, 10 + (i / 20) * 33, 30, 30);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor::fromHsv((i * 37) % 360, 200, 230));
    label->setPalette(palette);
    if (clock == nullptr) clock = label;
  }
  return clock;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  Window window(OptionValue(args, "--late-paint", 0));
  window.resize(minaseria::ToPixels(minaseria::kClientArea).size());
  QLabel* clock = AddChildren(window, OptionValue(args, "--children", 220));
  QTimer timer;
  int seconds = 0;
  if (clock != nullptr) {
    clock->setText(QString::number(seconds));
    QObject::connect(&timer, &QTimer::timeout, [&] { clock->setText(QString::number(++seconds)); });
    timer.start(1000);
  }
  window.show();
  return app.exec();
}
