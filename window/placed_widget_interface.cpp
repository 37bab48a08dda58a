/*
 * Answers a screen reader's questions about line edits, push buttons and picture labels.
 * CreateQtWidgetInterface picks the interface by class name; each one keeps no copy of the
 * widget's state but reads the widget at every call, and leaves what it does not answer itself to
 * PlacedWidgetInterface. Places inside a field are worked out in Qt's logical pixels and converted
 * at the edge: ForAssistiveTechnology on the way out, FromAssistiveTechnology on the way in.
 */
#include "placed_widget_interface.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#if QT_CONFIG(validator)
#include <QValidator>
#endif

namespace minaseria {
namespace {

// The index of the ampersand that marks a caption's mnemonic, or -1; "&&" is an ampersand.
qsizetype MnemonicIndex(const QString& caption) {
  // Stops one short of the end, so a lone trailing ampersand marks nothing and callers may read
  // the character after the index. In "Save && &Quit" the pair at 5 and 6 is skipped whole and the
  // result is 8.
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return i;
    ++i;
  }
  return -1;
}

QString WithoutMnemonic(QString caption) {
  // The marker goes before the pairs are collapsed: "Save && &Quit" becomes "Save && Quit", then
  // "Save & Quit". Collapsed first, the literal ampersand would look like a marker.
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

  // An accessible name set on the button wins over its caption. As accelerator, a default button
  // gives Enter even when its caption has a mnemonic; otherwise "&Quit" gives the Alt prefix and
  // Q. Whatever is still empty is left to the base.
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
    // A disabled button offers no press, and doAction refuses every action on it to match.
    if (widget()->isEnabled()) names << pressAction();
    return names + PlacedWidgetInterface::actionNames();
  }
  void doAction(const QString& name) override {
    if (!widget()->isEnabled()) return;
    // animateClick shows the button down and releases it a moment later, so clicked() comes after
    // this call has returned.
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

  // Each base class has its own address within the object, so the cast to the base must happen
  // before the pointer becomes void*; returning plain `this` would hand out the wrong part.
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
      // Hidden text is never read out: "abc" in a password field gives "***", while NoEcho adds
      // nothing, so that not even the length is told here.
      if (Field()->echoMode() == QLineEdit::Normal) {
        text = Field()->text();
      } else if (Field()->echoMode() != QLineEdit::NoEcho) {
        text = QString(Field()->text().size(), u'*');
      }
    }
    if (text.isEmpty()) text = PlacedWidgetInterface::text(which);
    // The placeholder serves as description only when the widget has none of its own.
    if (text.isEmpty() && which == QAccessible::Description) text = Field()->placeholderText();
    return text;
  }
  void setText(QAccessible::Text which, const QString& text) override {
    if (which != QAccessible::Value) return PlacedWidgetInterface::setText(which, text);
    QString accepted = text;
#if QT_CONFIG(validator)
    // The validator may alter the string and position it is given, so it works on a copy, and that
    // copy is what the field gets. Text that is merely Intermediate is dropped like invalid text.
    int position = 0;
    if (Field()->validator() != nullptr &&
        Field()->validator()->validate(accepted, position) != QValidator::Acceptable) {
      return;
    }
#endif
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
    // A line edit has at most one selection, index 0; any other index reports an empty range at 0.
    // With nothing selected, selectionStart is -1 and both ends become -1.
    if (index != 0) return;
    *start = Field()->selectionStart();
    *end = *start + static_cast<int>(Field()->selectedText().size());
  }
  int selectionCount() const override {
    return Field()->hasSelectedText() ? 1 : 0;
  }
  void addSelection(int start, int end) override {
    setSelection(0, start, end);
  }
  void removeSelection(int index) override {
    if (index == 0) Field()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // The interface gives an end, QLineEdit takes a length: 2 to 5 selects three characters from
    // 2.
    if (index == 0) Field()->setSelection(start, end - start);
  }
  int cursorPosition() const override {
    return Field()->cursorPosition();
  }
  void setCursorPosition(int position) override {
    Field()->setCursorPosition(position);
  }
  QString text(int start, int end) const override {
    // `end` is exclusive, and a range starting at the end of the text gives an empty string, which
    // characterRect relies on.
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
  int characterCount() const override {
    return static_cast<int>(Field()->text().size());
  }
  // Measured from the caret as the field draws it, which knows the field's margins, alignment
  // and scrolling.
  QRect characterRect(int offset) const override {
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) return {};
    // The layout supplies only distances along the text, the drawn caret the absolute place. With
    // the caret's centre at 50, its offset at 24 in the layout and the wanted character at 8, the
    // left edge is 50 + 8 - 24 = 34.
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
    // The corner is made global first, as the conversion works on screen coordinates;
    // offsetAtPoint undoes the two steps in reverse order.
    return ForAssistiveTechnology(*Field(),
                                  QRect(Field()->mapToGlobal(inField.topLeft()), inField.size()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Field()->cursorPositionAt(
        Field()->mapFromGlobal(FromAssistiveTechnology(*Field(), point)));
  }
  void scrollToSubstring(int start, int end) override {
    // The field scrolls to keep its caret in view. Visiting the end first and the start last shows
    // the start even when the range is wider than the field, and leaves the caret there.
    Field()->setCursorPosition(end);
    Field()->setCursorPosition(start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;  // a line edit's text has no attributes
    return {};
  }

  // The editable text interface.
  void deleteText(int start, int end) override {
    // text() returns a copy, which is changed and set back whole: removing 1 to 3 from "abcd"
    // leaves "ad". QLineEdit's setText also moves the caret to the end and clears the undo
    // history, here and in the two edits below.
    Field()->setText(Field()->text().remove(start, end - start));
  }
  void insertText(int offset, const QString& text) override {
    Field()->setText(Field()->text().insert(offset, text));
  }
  void replaceText(int start, int end, const QString& text) override {
    Field()->setText(Field()->text().replace(start, end - start, text));
  }

 private:
  QLineEdit* Field() const {
    // Holds because the constructor accepts nothing but a QLineEdit.
    return static_cast<QLineEdit*>(widget());
  }
  // What a hidden text's offsets are: none.
  bool Readable(int* start, int* end) const {
    if (Field()->echoMode() == QLineEdit::Normal) return true;
    *start = *end = -1;
    return false;
  }
  // The offset -2 stands for the caret's.
  int AtCaret(int offset) const {
    return offset == -2 ? cursorPosition() : offset;
  }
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

}  // namespace

// The casts rely on `className` being the object's own class name. The caller takes ownership of
// the new interface.
QAccessibleInterface* CreateQtWidgetInterface(const QString& className, QObject* object) {
  if (className == QLatin1String("QLineEdit") &&
      object->objectName() != QLatin1String("qt_spinbox_lineedit")) {
    return new FieldInterface(static_cast<QLineEdit*>(object));
  }
  if (className == QLatin1String("QPushButton")) {
    return new ButtonInterface(static_cast<QPushButton*>(object));
  }
  // A label without a picture at the time of asking gets null, as a text label does.
  if (className == QLatin1String("QLabel") && !static_cast<QLabel*>(object)->pixmap().isNull()) {
    return new PictureInterface(static_cast<QLabel*>(object));
  }
  return nullptr;
}

}  // namespace minaseria
