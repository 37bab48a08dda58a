#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWindow>

#include "painted_boxes.h"
#include "text_label.h"

namespace minaseria {
namespace {

QAccessibleInterface* InterfaceOfBox(PaintedBoxes* owner, int box) {
  return QAccessible::queryAccessibleInterface(box == -1 ? static_cast<QObject*>(owner)
                                                         : owner->SpokenObject(box));
}

int IndexOfSpokenBox(const PaintedBoxes* owner, const QAccessibleInterface* child) {
  const auto* spoken = child != nullptr ? dynamic_cast<SpokenBox*>(child->object()) : nullptr;
  return spoken != nullptr && spoken->Owner() == owner ? owner->SpokenIndex(spoken->Box()) : -1;
}

QAccessibleInterface* SpokenChildAt(PaintedBoxes* owner, int box, int index) {
  if (index < 0 || index >= owner->SpokenChildCount(box)) return nullptr;
  return InterfaceOfBox(owner, owner->SpokenChild(box, index));
}

// A widget that paints many boxes: its children are the boxes a screen reader may read.
class PaintedBoxesInterface : public QAccessibleWidget {
 public:
  PaintedBoxesInterface(PaintedBoxes* boxes, QAccessible::Role role)
      : QAccessibleWidget(boxes, role) {}

  int childCount() const override { return Boxes()->SpokenChildCount(-1); }
  QAccessibleInterface* child(int index) const override {
    return SpokenChildAt(Boxes(), -1, index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexOfSpokenBox(Boxes(), child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The child that holds the topmost box under the point; none over decoration.
    int box = Boxes()->BoxAt(Boxes()->mapFromGlobal(QPoint(x, y)));
    if (box == -1 || Boxes()->SpokenIndex(box) == -1) return nullptr;
    while (Boxes()->SpokenParent(box) != -1) box = Boxes()->SpokenParent(box);
    return InterfaceOfBox(Boxes(), box);
  }

 protected:
  PaintedBoxes* Boxes() const { return static_cast<PaintedBoxes*>(widget()); }
};

// One box of a PaintedBoxes, read through the object that stands for it.
class BoxInterface : public QAccessibleObject {
 public:
  explicit BoxInterface(SpokenBox* spoken) : QAccessibleObject(spoken) {}

  QWindow* window() const override { return Owner()->window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return InterfaceOfBox(Owner(), Owner()->SpokenParent(Box()));
  }
  int childCount() const override { return Owner()->SpokenChildCount(Box()); }
  QAccessibleInterface* child(int index) const override {
    return SpokenChildAt(Owner(), Box(), index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexOfSpokenBox(Owner(), child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int index = 0; index < childCount(); ++index) {
      QAccessibleInterface* box = child(index);
      if (!box->state().invisible && box->rect().contains(x, y)) return box;
    }
    return nullptr;
  }
  QString text(QAccessible::Text which) const override {
    return which == QAccessible::Name ? Owner()->SpokenName(Box()) : QString();
  }
  QAccessible::Role role() const override { return Owner()->SpokenRole(Box()); }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !Owner()->isVisible() || !Owner()->Look(Box()).visible;
    return state;
  }
  QRect rect() const override {
    const QRect& box = Owner()->BoxRect(Box());
    return QRect(Owner()->mapToGlobal(box.topLeft()), box.size());
  }

 protected:
  PaintedBoxes* Owner() const { return Spoken()->Owner(); }
  int Box() const { return Spoken()->Box(); }

 private:
  SpokenBox* Spoken() const { return static_cast<SpokenBox*>(object()); }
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

// Qt offers each class name of the object's chain in turn; these classes have no meta-object
// of their own, so the type tells them apart. During their destruction the cast fails and
// Qt's own factory answers for the plain QWidget or QObject that is left.
QAccessibleInterface* CreateInterface(const QString& /*className*/, QObject* object) {
  if (auto* spoken = dynamic_cast<SpokenBox*>(object)) return new BoxInterface(spoken);
  if (auto* boxes = dynamic_cast<PaintedBoxes*>(object)) {
    return new PaintedBoxesInterface(boxes, QAccessible::Grouping);
  }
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
