#include "board_widget.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <bitset>
#include <utility>

#include "fonts.h"
#include "kanji.h"
#include "layout.h"
#include "spoken_names.h"

namespace minaseria {
namespace {

constexpr int kLineBoxCount = 2 * kBlockLineCount;

// Bottom first: the block lines in the order the window has always stacked them, then every
// cell with its overlay right above it, so that a cell covers the one-pixel edge of the cell
// before it, and a visible overlay its cell.
std::vector<TwipsRect> BoardBoxes() {
  std::vector<TwipsRect> boxes;
  for (int i = 0; i < kBlockLineCount; ++i) {
    boxes.push_back(VerticalLineRect(i));
    boxes.push_back(HorizontalLineRect(i));
  }
  for (int cell = 0; cell < kCellCount; ++cell) {
    boxes.push_back(CellRect(cell));
    boxes.push_back(CellRect(cell));
  }
  return boxes;
}

QString Indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Shift+Space beside the Space that places, and M for メモ: both where they are on Japanese and
// US keyboards alike, and neither taken by an input method, since the board takes none. A key
// held down toggles once.
bool IsNoteKey(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return false;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (event.key() == Qt::Key_Space) return modifiers == Qt::ShiftModifier;
  return event.key() == Qt::Key_M && (modifiers & ~Qt::ShiftModifier) == 0;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

BoardWidget::BoardWidget(QWidget* parent, const WindowLook& look)
    : PaintedBoxes(parent, BoardBoxes(), look) {
  setObjectName(QStringLiteral("Board"));
  // A click on the board gives it the keyboard, so that the keys work on the cell clicked.
  setFocusPolicy(Qt::StrongFocus);
  // A long press writes a note where a tap clicks.
  TakeTouch();
  SetCursorBox(CellBox(0));
}

int BoardWidget::CellBox(int cell) {
  return kLineBoxCount + 2 * cell;
}

int BoardWidget::CellOverlayBox(int cell) {
  return CellBox(cell) + 1;
}

int BoardWidget::CellOf(int box) {
  return box < kLineBoxCount ? -1 : (box - kLineBoxCount) / 2;
}

void BoardWidget::Show(const ScreenState& screen) {
  for (int i = 0; i < kBlockLineCount; ++i) {
    SetLook(VerticalLineBox(i), {screen.verticalLines[i], BlankImage()});
    SetLook(HorizontalLineBox(i), {screen.horizontalLines[i], BlankImage()});
  }
  std::bitset<kCellCount> renamed;
  for (int cell = 0; cell < kCellCount; ++cell) {
    const bool boxChanged = SetLook(CellBox(cell), screen.cells[cell]);
    const bool overlayChanged = SetLook(CellOverlayBox(cell), screen.overlays[cell]);
    const bool notesChanged = NotesOf(screen, cell) != NotesOf(shown_, cell);
    if (notesChanged) Repaint(CellBox(cell));
    if (!(boxChanged || overlayChanged || notesChanged) || !QAccessible::isActive()) continue;
    renamed[cell] = CellSpokenName(shown_, cell) != CellSpokenName(screen, cell);
  }
  shown_.cells = screen.cells;
  shown_.overlays = screen.overlays;
  shown_.notes = screen.notes;
  shown_.palette = screen.palette;
  // A screen reader told of a change reads the new name at once.
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (!renamed[cell]) continue;
    // The overlay reads as its cell, shown or not, and a reader that reads a cell by what it
    // holds (Orca 48) keeps the overlay's name as it last heard it.
    AnnounceNameChange(CellBox(cell));
    AnnounceNameChange(CellOverlayBox(cell));
  }
}

BoardWidget::NotesShown BoardWidget::NotesOf(const ScreenState& screen, int cell) {
  NotesShown shown{};
  for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
    if (screen.notes[cell].Has(tile)) shown[tile - 1] = screen.palette[tile - 1].picture;
  }
  return shown;
}

// The noted kanji, small, each in its place over the cell's colour; the overlay, drawn after
// the cell, covers them.
void BoardWidget::PaintOnBox(QPainter& painter, int box) const {
  if (!IsCellBox(box)) return;
  const int cell = CellOf(box);
  const NotesShown notes = NotesOf(shown_, cell);
  if (std::all_of(notes.begin(), notes.end(), [](TileImage note) { return note.IsBlank(); })) {
    return;
  }
  painter.save();
  painter.setFont(WindowFont(kNoteFont, {Zoom(), devicePixelRatioF()}));
  painter.setPen(Appearance().NoteInk());
  for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
    const TileImage note = notes[tile - 1];
    if (note.IsBlank()) continue;
    painter.drawText(DesignRect(NoteRect(cell, tile)), Qt::AlignCenter, FromUtf8(KanjiOf(note)));
  }
  painter.restore();
}

BoxRole BoardWidget::RoleOf(int box) const {
  const int cell = CellOf(box);
  if (cell < 0) return BoxRole::BlockLine;
  return box == CellBox(cell) ? BoxRole::Cell : BoxRole::Answer;
}

bool BoardWidget::CursorUnderAnswer() const {
  return Look(CellOverlayBox(CellOf(CursorBox()))).visible;
}

std::string BoardWidget::CellSpokenText(int cell) const {
  return CellSpokenName(shown_, cell);
}

void BoardWidget::BoxClicked(int box) {
  // A click on an overlay or a block line does nothing.
  if (!IsCellBox(box)) return;
  SetCursorBox(box);
  if (cellClicked_) cellClicked_(CellOf(box));
}

// As a click on the cell: while its overlay covers it, the overlay would take the click.
void BoardWidget::ActivateBox(int box) {
  const int cell = CellOf(box);
  if (!IsCellBox(box) || Look(CellOverlayBox(cell)).visible) return;
  BoxClicked(box);
}

// A secondary click on an overlay or a block line does nothing.
void BoardWidget::BoxSecondaryClicked(int box) {
  if (!IsCellBox(box)) return;
  SetCursorBox(box);
  ToggleNote(box);
}

void BoardWidget::ToggleNote(int box) {
  const int cell = CellOf(box);
  if (!IsCellBox(box) || Look(CellOverlayBox(cell)).visible) return;
  if (noteToggled_) noteToggled_(cell);
}

QString BoardWidget::SecondaryActionName(int box) const {
  return IsCellBox(box) ? QString::fromStdString(NoteActionName()) : QString();
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  if (IsNoteKey(*event)) return ToggleNote(CursorBox());
  const int tile = TileOfDigitKey(*event);
  if (tile >= 0) {
    if (tileKey_) tileKey_(tile);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
      return MoveCursor(0, -1);
    case Qt::Key_Right:
      return MoveCursor(0, 1);
    case Qt::Key_Up:
      return MoveCursor(-1, 0);
    case Qt::Key_Down:
      return MoveCursor(1, 0);
    default:
      PaintedBoxes::keyPressEvent(event);
  }
}

// The cursor stops at the edges of the board.
void BoardWidget::MoveCursor(int rows, int columns) {
  const int cell = CellOf(CursorBox());
  const int row = std::clamp(cell / kSide + rows, 0, kSide - 1);
  const int column = std::clamp(cell % kSide + columns, 0, kSide - 1);
  SetCursorBox(CellBox(row * kSide + column));
}

// The cells are what a screen reader finds; each holds its overlay, which reads as its cell
// while it covers it. The block lines are decoration.
int BoardWidget::SpokenChildCount(int box) const {
  if (box == -1) return kCellCount;
  return IsCellBox(box) ? 1 : 0;
}

int BoardWidget::SpokenChild(int box, int index) const {
  return box == -1 ? CellBox(index) : CellOverlayBox(CellOf(box));
}

int BoardWidget::SpokenParent(int box) const {
  const int cell = CellOf(box);
  return cell >= 0 && box == CellOverlayBox(cell) ? CellBox(cell) : -1;
}

QAccessible::Role BoardWidget::SpokenRole(int /*box*/) const {
  return QAccessible::Cell;
}

QString BoardWidget::SpokenName(int box) const {
  return QString::fromStdString(CellSpokenText(CellOf(box)));
}

QString BoardWidget::BoxName(int box) const {
  const int cell = CellOf(box);
  if (cell < 0) return Indexed(box == VerticalLineBox(box / 2) ? "Picture5" : "Picture6", box / 2);
  return Indexed(box == CellBox(cell) ? "Picture1" : "Picture3", cell);
}

}  // namespace minaseria
