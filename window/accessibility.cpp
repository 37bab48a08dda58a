#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWindow>

#include "announcement.h"
#include "board_widget.h"
#include "painted_boxes.h"
#include "palette_widget.h"
#include "placed_widget_interface.h"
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
class PaintedBoxesInterface : public PlacedWidgetInterface {
 public:
  PaintedBoxesInterface(PaintedBoxes* boxes, QAccessible::Role role)
      : PlacedWidgetInterface(boxes, role) {}

  int childCount() const override { return Boxes()->SpokenChildCount(-1); }
  QAccessibleInterface* child(int index) const override {
    return SpokenChildAt(Boxes(), -1, index);
  }
  // Boxes with nothing to read are decoration.
  QAccessible::State state() const override {
    QAccessible::State state = PlacedWidgetInterface::state();
    if (childCount() == 0) state.invisible = true;
    return state;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexOfSpokenBox(Boxes(), child);
  }
  // While the widget has keyboard focus, the box the keys work on.
  QAccessibleInterface* focusChild() const override {
    return Boxes()->hasFocus() ? InterfaceOfBox(Boxes(), Boxes()->CursorBox()) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The child that holds the topmost box under the point; none over decoration.
    int box = Boxes()->BoxAt(Boxes()->mapFromGlobal(FromAssistiveTechnology(*Boxes(), {x, y})));
    if (box == -1 || Boxes()->SpokenIndex(box) == -1) return nullptr;
    while (Boxes()->SpokenParent(box) != -1) box = Boxes()->SpokenParent(box);
    return InterfaceOfBox(Boxes(), box);
  }

 protected:
  PaintedBoxes* Boxes() const { return static_cast<PaintedBoxes*>(widget()); }
};

// One box of a PaintedBoxes, read through the object that stands for it. A box that a click
// can activate offers the press action, which does what the click does, and its second action
// if it has one.
class BoxInterface : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit BoxInterface(SpokenBox* spoken) : QAccessibleObject(spoken) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && Owner()->CanActivate(Box())) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return QAccessibleObject::interface_cast(type);
  }
  QStringList actionNames() const override {
    const QString second = Owner()->SecondaryActionName(Box());
    if (second.isEmpty()) return {pressAction()};
    return {pressAction(), second};
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) return Owner()->ActivateBox(Box());
    if (!name.isEmpty() && name == Owner()->SecondaryActionName(Box())) {
      Owner()->SecondaryActivateBox(Box());
    }
  }
  QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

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
    if (Owner()->CanActivate(Box())) {
      state.focusable = true;
      state.focused = Owner()->hasFocus() && Owner()->CursorBox() == Box();
    }
    return state;
  }
  QRect rect() const override {
    const QRect& box = Owner()->BoxRect(Box());
    return ForAssistiveTechnology(*Owner(), QRect(Owner()->mapToGlobal(box.topLeft()), box.size()));
  }

 protected:
  PaintedBoxes* Owner() const { return Spoken()->Owner(); }
  int Box() const { return Spoken()->Box(); }

 private:
  SpokenBox* Spoken() const { return static_cast<SpokenBox*>(object()); }
};

// The board reads as a table of 9 x 9 cells.
class BoardInterface final : public PaintedBoxesInterface, public QAccessibleTableInterface {
 public:
  explicit BoardInterface(BoardWidget* board) : PaintedBoxesInterface(board, QAccessible::Table) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return PaintedBoxesInterface::interface_cast(type);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kSide || column < 0 || column >= kSide) return nullptr;
    return child(row * kSide + column);
  }
  int columnCount() const override { return kSide; }
  int rowCount() const override { return kSide; }
  QString columnDescription(int /*column*/) const override { return {}; }
  QString rowDescription(int /*row*/) const override { return {}; }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int /*column*/) const override { return false; }
  bool isRowSelected(int /*row*/) const override { return false; }
  bool selectRow(int /*row*/) override { return false; }
  bool selectColumn(int /*column*/) override { return false; }
  bool unselectRow(int /*row*/) override { return false; }
  bool unselectColumn(int /*column*/) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}
};

// A cell of the board: a box that knows its row and column in the board's table.
class CellInterface final : public BoxInterface, public QAccessibleTableCellInterface {
 public:
  explicit CellInterface(SpokenBox* spoken) : BoxInterface(spoken) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return BoxInterface::interface_cast(type);
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return Cell() % kSide; }
  int rowIndex() const override { return Cell() / kSide; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return InterfaceOfBox(Owner(), -1); }

 private:
  int Cell() const { return BoardWidget::CellOf(Box()); }
};

// A label reads its text. A label that has announced something holds the announcer.
class TextLabelInterface final : public PlacedWidgetInterface {
 public:
  explicit TextLabelInterface(TextLabel* label) : PlacedWidgetInterface(label) {}

  QAccessible::Role role() const override { return Label()->SpokenRole(); }

  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name) return Label()->Text();
    return PlacedWidgetInterface::text(which);
  }

  int childCount() const override { return Announcer::Of(Label()) != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    Announcer* announcer = index == 0 ? Announcer::Of(Label()) : nullptr;
    return announcer != nullptr ? QAccessible::queryAccessibleInterface(announcer) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const Announcer* announcer = Announcer::Of(Label());
    return announcer != nullptr && child != nullptr && child->object() == announcer ? 0 : -1;
  }

 private:
  TextLabel* Label() const { return static_cast<TextLabel*>(widget()); }
};

// The announcer reads as a notification that says its last words. It is never on screen, so a
// screen reader that walks the window passes it by.
class AnnouncerInterface final : public QAccessibleObject {
 public:
  explicit AnnouncerInterface(Announcer* announcer) : QAccessibleObject(announcer) {}

  QWindow* window() const override { return Speaker()->Region()->window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Speaker()->Region());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text which) const override {
    return which == QAccessible::Name ? Speaker()->Text() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }
  QRect rect() const override { return {}; }

 private:
  Announcer* Speaker() const { return static_cast<Announcer*>(object()); }
};

// The window: an application window, named by its caption. A point that assistive technology
// asks about finds the topmost child widget that lies under it.
class WindowInterface final : public PlacedWidgetInterface {
 public:
  explicit WindowInterface(QWidget* window) : PlacedWidgetInterface(window, QAccessible::Window) {}

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = widget()->mapFromGlobal(FromAssistiveTechnology(*widget(), {x, y}));
    for (int index = childCount() - 1; index >= 0; --index) {
      QAccessibleInterface* found = child(index);
      const auto* below = qobject_cast<const QWidget*>(found->object());
      if (below != nullptr && !found->state().invisible && below->geometry().contains(point)) {
        return found;
      }
    }
    return nullptr;
  }
};

// Qt offers each class name of the object's chain in turn; these classes have no meta-object
// of their own, so the type tells them apart. During their destruction the cast fails and
// Qt's own factory answers for the plain QWidget or QObject that is left.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
  if (auto* spoken = dynamic_cast<SpokenBox*>(object)) {
    const bool cell = dynamic_cast<BoardWidget*>(spoken->Owner()) != nullptr &&
                      spoken->Owner()->SpokenParent(spoken->Box()) == -1;
    return cell ? new CellInterface(spoken) : new BoxInterface(spoken);
  }
  if (auto* board = dynamic_cast<BoardWidget*>(object)) return new BoardInterface(board);
  if (auto* palette = dynamic_cast<PaletteWidget*>(object)) {
    return new PaintedBoxesInterface(palette, QAccessible::Grouping);
  }
  // The picture stores, with nothing to read.
  if (auto* boxes = dynamic_cast<PaintedBoxes*>(object)) {
    return new PaintedBoxesInterface(boxes, QAccessible::Client);
  }
  if (auto* label = dynamic_cast<TextLabel*>(object)) return new TextLabelInterface(label);
  if (auto* announcer = dynamic_cast<Announcer*>(object)) {
    return new AnnouncerInterface(announcer);
  }
  if (QAccessibleInterface* widget = CreateQtWidgetInterface(className, object)) return widget;
  // The window, the one plain widget that is a window, reads as an application window named by
  // its caption. Windows of Qt's own classes (a field's menu) come with another class name.
  if (className == QLatin1String("QWidget") && object->isWidgetType() &&
      static_cast<QWidget*>(object)->isWindow()) {
    return new WindowInterface(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  // Installing again is harmless: Qt keeps each factory once.
  QAccessible::installFactory(CreateInterface);
}

}  // namespace minaseria
