#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QValidator>
#include <QWindow>

#include "announcement.h"
#include "assistive_pixels.h"
#include "board_widget.h"
#include "painted_boxes.h"
#include "palette_widget.h"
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

// A widget as Qt's own interface reads it, its place told in the pixels that assistive
// technology counts (assistive_pixels.h). Every widget of the window reads through one of these,
// so that a point that assistive technology asks about compares with the places it was told.
class PlacedWidgetInterface : public QAccessibleWidget {
 public:
  explicit PlacedWidgetInterface(QWidget* widget, QAccessible::Role role = QAccessible::Client)
      : QAccessibleWidget(widget, role) {}

  QRect rect() const override {
    return ForAssistiveTechnology(*widget(), QAccessibleWidget::rect());
  }
};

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
// can activate offers the press action, which does what the click does.
class BoxInterface : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit BoxInterface(SpokenBox* spoken) : QAccessibleObject(spoken) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && Owner()->CanActivate(Box())) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return QAccessibleObject::interface_cast(type);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction()) Owner()->ActivateBox(Box());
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

// The index of the ampersand that marks a caption's mnemonic, or -1; "&&" is an ampersand.
qsizetype MnemonicIndex(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return i;
    ++i;
  }
  return -1;
}

QString WithoutMnemonic(QString caption) {
  const qsizetype mnemonic = MnemonicIndex(caption);
  if (mnemonic != -1) caption.remove(mnemonic, 1);
  return caption.replace(QLatin1String("&&"), QLatin1String("&"));
}

// A push button, read as Qt's own interface for it reads one that is neither checkable nor opens
// a menu: its name, its mnemonic, whether it is down or the default, and the press action, which
// clicks it as the space key does.
class ButtonInterface final : public PlacedWidgetInterface {
 public:
  explicit ButtonInterface(QPushButton* button)
      : PlacedWidgetInterface(button, QAccessible::Button) {
    addControllingSignal(QStringLiteral("clicked()"));
  }

  QString text(QAccessible::Text which) const override {
    QString text;
    if (which == QAccessible::Name) {
      text = widget()->accessibleName();
      if (text.isEmpty()) text = WithoutMnemonic(Button()->text());
    } else if (which == QAccessible::Accelerator) {
      if (Button()->isDefault()) {
        text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
      }
      const qsizetype mnemonic = MnemonicIndex(Button()->text());
      if (text.isEmpty() && mnemonic != -1) {
        text = QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) +
               Button()->text().at(mnemonic + 1);
      }
    }
    return text.isEmpty() ? PlacedWidgetInterface::text(which) : text;
  }
  QAccessible::State state() const override {
    QAccessible::State state = PlacedWidgetInterface::state();
    state.pressed = Button()->isDown();
    state.defaultButton = Button()->isDefault();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction();
    return names + PlacedWidgetInterface::actionNames();
  }
  void doAction(const QString& name) override {
    if (!widget()->isEnabled()) return;
    if (name == pressAction()) return Button()->animateClick();
    PlacedWidgetInterface::doAction(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {Button()->shortcut().toString()};
    return {};
  }

 private:
  QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

// A line edit, read and edited as Qt's own interface for one does it, its caret and characters
// placed where the field draws them.
class FieldInterface final : public PlacedWidgetInterface,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
 public:
  explicit FieldInterface(QLineEdit* field)
      : PlacedWidgetInterface(field, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return PlacedWidgetInterface::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    QString text;
    if (which == QAccessible::Value) {
      if (Field()->echoMode() == QLineEdit::Normal) {
        text = Field()->text();
      } else if (Field()->echoMode() != QLineEdit::NoEcho) {
        text = QString(Field()->text().size(), u'*');
      }
    }
    if (text.isEmpty()) text = PlacedWidgetInterface::text(which);
    if (text.isEmpty() && which == QAccessible::Description) text = Field()->placeholderText();
    return text;
  }
  void setText(QAccessible::Text which, const QString& text) override {
    if (which != QAccessible::Value) return PlacedWidgetInterface::setText(which, text);
    QString accepted = text;
    int position = 0;
    if (Field()->validator() != nullptr &&
        Field()->validator()->validate(accepted, position) != QValidator::Acceptable) {
      return;
    }
    Field()->setText(accepted);
  }
  QAccessible::State state() const override {
    QAccessible::State state = PlacedWidgetInterface::state();
    state.editable = true;
    state.readOnly = Field()->isReadOnly();
    state.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
  }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0) return;
    *start = Field()->selectionStart();
    *end = *start + static_cast<int>(Field()->selectedText().size());
  }
  int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Field()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Field()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    if (start > end || Field()->echoMode() != QLineEdit::Normal) return {};
    return Field()->text().mid(start, end - start);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                           int* end) const override {
    if (!Readable(start, end)) return {};
    return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const override {
    if (!Readable(start, end)) return {};
    return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    if (!Readable(start, end)) return {};
    return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundary, start, end);
  }
  int characterCount() const override { return static_cast<int>(Field()->text().size()); }
  // Measured from the caret as the field draws it, which knows the field's margins, alignment
  // and scrolling.
  QRect characterRect(int offset) const override {
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) return {};
    QTextLayout layout(Field()->text(), Field()->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRectF caret = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const qreal left =
        caret.center().x() + line.cursorToX(offset) - line.cursorToX(Field()->cursorPosition());
    const QFontMetrics metrics(Field()->font());
    const QRect inField(qRound(left), caret.toRect().top(), metrics.horizontalAdvance(character),
                        metrics.height());
    return ForAssistiveTechnology(*Field(),
                                  QRect(Field()->mapToGlobal(inField.topLeft()), inField.size()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Field()->cursorPositionAt(
        Field()->mapFromGlobal(FromAssistiveTechnology(*Field(), point)));
  }
  void scrollToSubstring(int start, int end) override {
    Field()->setCursorPosition(end);
    Field()->setCursorPosition(start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;  // a line edit's text has no attributes
    return {};
  }

  // The editable text interface.
  void deleteText(int start, int end) override {
    Field()->setText(Field()->text().remove(start, end - start));
  }
  void insertText(int offset, const QString& text) override {
    Field()->setText(Field()->text().insert(offset, text));
  }
  void replaceText(int start, int end, const QString& text) override {
    Field()->setText(Field()->text().replace(start, end - start, text));
  }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
  // What a hidden text's offsets are: none.
  bool Readable(int* start, int* end) const {
    if (Field()->echoMode() == QLineEdit::Normal) return true;
    *start = *end = -1;
    return false;
  }
  // The offset -2 stands for the caret's.
  int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// A label that shows a picture (the cover): a graphic, read only, named as it is named.
class PictureInterface final : public PlacedWidgetInterface {
 public:
  explicit PictureInterface(QLabel* picture)
      : PlacedWidgetInterface(picture, QAccessible::Graphic) {}

  QAccessible::State state() const override {
    QAccessible::State state = PlacedWidgetInterface::state();
    state.readOnly = true;
    return state;
  }
};

// The window: an application window, named by its caption. A point that assistive technology
// asks about is found among the window's children as the window's own hit test finds it.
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
  // Qt's own interfaces for its widgets tell their places in logical pixels; these tell them as
  // assistive technology counts them. By the exact class name, as Qt's own factory goes: widgets
  // that Qt builds of these classes for itself (a spin box's line edit) are left to it.
  if (className == QLatin1String("QLineEdit") &&
      object->objectName() != QLatin1String("qt_spinbox_lineedit")) {
    return new FieldInterface(static_cast<QLineEdit*>(object));
  }
  if (className == QLatin1String("QPushButton")) {
    return new ButtonInterface(static_cast<QPushButton*>(object));
  }
  if (className == QLatin1String("QLabel") && !static_cast<QLabel*>(object)->pixmap().isNull()) {
    return new PictureInterface(static_cast<QLabel*>(object));
  }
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
