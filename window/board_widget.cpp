#include "board_widget.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>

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

}  // namespace

BoardWidget::BoardWidget(QWidget* parent, const WindowLook& look)
    : PaintedBoxes(parent, BoardBoxes(), look) {
  setObjectName(QStringLiteral("Board"));
  setFocusPolicy(Qt::TabFocus);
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
  for (int cell = 0; cell < kCellCount; ++cell) {
    const PictureBox box = Look(CellBox(cell));
    const PictureBox overlay = Look(CellOverlayBox(cell));
    const bool boxChanged = SetLook(CellBox(cell), screen.cells[cell]);
    const bool overlayChanged = SetLook(CellOverlayBox(cell), screen.overlays[cell]);
    if (!(boxChanged || overlayChanged) || !QAccessible::isActive()) continue;
    if (CellSpokenName(cell, box, overlay) == CellSpokenText(cell)) continue;
    // The overlay reads as its cell, shown or not, and a reader that reads a cell by what it
    // holds (Orca 48) keeps the overlay's name as it last heard it.
    AnnounceNameChange(CellBox(cell));
    AnnounceNameChange(CellOverlayBox(cell));
  }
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
  return CellSpokenName(cell, Look(CellBox(cell)), Look(CellOverlayBox(cell)));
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

void BoardWidget::keyPressEvent(QKeyEvent* event) {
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
