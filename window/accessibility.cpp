#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "picture_box.h"
#include "text_label.h"

namespace minaseria {
namespace {

class PictureBoxInterface final : public QAccessibleWidget {
 public:
  explicit PictureBoxInterface(PictureBoxWidget* box) : QAccessibleWidget(box) {}

  QAccessible::Role role() const override { return Box()->SpokenRole(); }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) return Box()->SpokenName();
    return QAccessibleWidget::text(which);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Box()->IsDecoration()) state.invisible = true;
    return state;
  }

 private:
  PictureBoxWidget* Box() const { return static_cast<PictureBoxWidget*>(widget()); }
};

class TextLabelInterface final : public QAccessibleWidget {
 public:
  explicit TextLabelInterface(TextLabel* label) : QAccessibleWidget(label) {}

  QAccessible::Role role() const override { return Label()->SpokenRole(); }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) return Label()->Text();
    return QAccessibleWidget::text(which);
  }

 private:
  TextLabel* Label() const { return static_cast<TextLabel*>(widget()); }
};

// Qt offers each class name of the object's chain in turn; these widgets have no meta-object
// of their own, so the type tells them apart. During their destruction the cast fails and
// Qt's own factory answers for the plain QWidget that is left.
QAccessibleInterface* CreateInterface(const QString& /*className*/, QObject* object) {
  if (auto* box = dynamic_cast<PictureBoxWidget*>(object)) return new PictureBoxInterface(box);
  if (auto* label = dynamic_cast<TextLabel*>(object)) return new TextLabelInterface(label);
  return nullptr;
}

void Announce(QWidget* widget, QAccessible::Event type) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(widget, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessibleInterfaces() {
  // Installing again is harmless: Qt keeps each factory once.
  QAccessible::installFactory(CreateInterface);
}

void AnnounceNameChange(QWidget* widget) {
  Announce(widget, QAccessible::NameChanged);
}

void AnnounceAlert(QWidget* widget) {
  Announce(widget, QAccessible::Alert);
}

}  // namespace minaseria
