#include "main_window.h"

#include <QAccessible>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "accessibility.h"
#include "layout.h"
#include "picture_box.h"
#include "pictures.h"
#include "spoken_names.h"
#include "system_beep.h"
#include "text_label.h"

namespace minaseria {
namespace {

QString Indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

const QPixmap* PixmapFor(TileImage image) {
  return &PictureFor(image);
}

// The centred square of the cover, for the window's icon; none while the cover is blank.
QIcon CoverIcon() {
  const QPixmap& cover = PictureFor(CoverImage());
  if (cover.isNull()) return {};
  const int side = std::min(cover.width(), cover.height());
  return QIcon(cover.copy((cover.width() - side) / 2, (cover.height() - side) / 2, side, side));
}

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

void ShowBoxes(auto& boxes, const auto& shown, const auto& next, bool everything) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (everything || !(next[i] == shown[i])) {
      boxes[i]->SetLook(next[i].colour, PixmapFor(next[i].picture));
    }
  }
}

void ShowLines(auto& lines, const auto& shown, const auto& next, bool everything) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (everything || next[i] != shown[i]) lines[i]->SetLook(next[i], nullptr);
  }
}

void ShowStore(auto& boxes, const TileSet& shown, const TileSet& next, bool everything) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (everything || next[i] != shown[i]) {
      boxes[i]->SetLook(kSystemDefaultColour, PixmapFor(next[i]));
    }
  }
}

void ShowText(QLineEdit* field, const std::string& shown, const std::string& next,
              bool everything) {
  if (everything || next != shown) field->setText(FromUtf8(next));
}

std::string& FieldText(ScreenState& screen, PuzzleGame::TextField field) {
  switch (field) {
    case PuzzleGame::TextField::Problem:
      return screen.problemText;
    case PuzzleGame::TextField::Miss:
      return screen.missText;
    case PuzzleGame::TextField::Time:
      break;
  }
  return screen.timeText;
}

}  // namespace

MainWindow::MainWindow(PuzzleGame::Beep beep, QWidget* parent)
    : QWidget(parent), game_(beep ? std::move(beep) : PuzzleGame::Beep(SoundSystemBeep)) {
  SetUpFrame();
  // Creation order is stacking order: labels lie beneath everything, the block lines beneath
  // the cells, each cell above the one before it (so every tile shows whole along the one-pixel
  // overlaps), and the fields and buttons on top.
  CreateLabels();
  CreateBlockLines();
  CreateBoard();
  CreatePalette();
  CreateImageStores();
  CreateFieldsAndButtons();
  BindEvents();
  NameForAssistiveTechnology();
  Apply(game_.Screen());
}

MainWindow::~MainWindow() = default;

void MainWindow::Load() {
  Perform([](PuzzleGame& game) { game.StartUp(); });
}

void MainWindow::SetUpFrame() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setWindowIcon(CoverIcon());
  // A fixed window: title bar with minimise and close, no maximise, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setBackgroundRole(QPalette::Button);
  setFont(WindowDefaultFont());
  const QRect client = ToPixels(kClientArea);
  setFixedSize(client.size());
  setGeometry(client);
}

void MainWindow::CreateLabels() {
  for (const TextElement& element : kTextElements) {
    if (element.kind != ElementKind::Label) continue;
    TextLabel::Look look{WindowFont(element.font),
                         element.background,
                         element.foreground,
                         element.align,
                         element.flow,
                         element.breakBefore ? QString::fromUtf8(element.breakBefore) : QString(),
                         TwipsToPixels(ReadableWidthTwips(element))};
    auto* label = new TextLabel(this, ToPixels(element.rect), std::move(look),
                                QString::fromUtf8(element.text));
    label->setObjectName(QLatin1String(element.name));
    if (qstrcmp(element.name, "Label3") == 0) message_ = label;
  }
}

PictureBoxWidget* MainWindow::CreateBox(QWidget* parent, const QRect& geometry,
                                        const QString& name) {
  auto* box = new PictureBoxWidget(parent, geometry);
  box->setObjectName(name);
  return box;
}

void MainWindow::CreateBlockLines() {
  for (int i = 0; i < kBlockLineCount; ++i) {
    verticalLines_[i] = CreateBox(this, ToPixels(VerticalLineRect(i)), Indexed("Picture5", i));
    horizontalLines_[i] = CreateBox(this, ToPixels(HorizontalLineRect(i)), Indexed("Picture6", i));
  }
}

void MainWindow::CreateBoard() {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const QRect place = ToPixels(CellRect(cell));
    cells_[cell] = CreateBox(this, place, Indexed("Picture1", cell));
    overlays_[cell] =
        CreateBox(cells_[cell], QRect(QPoint(0, 0), place.size()), Indexed("Picture3", cell));
  }
}

void MainWindow::CreatePalette() {
  for (int i = 0; i < kPaletteBoxCount; ++i) {
    palette_[i] = CreateBox(this, ToPixels(PaletteRect(i)), Indexed("Picture2", i));
  }
}

void MainWindow::CreateImageStores() {
  for (int i = 0; i < kPaletteTileCount; ++i) {
    tileStore1_[i] = CreateBox(this, ToPixels(TileStoreRect(1, i)), Indexed("Picture7", i));
    tileStore2_[i] = CreateBox(this, ToPixels(TileStoreRect(2, i)), Indexed("Picture8", i));
  }
  blankStore_ = CreateBox(this, ToPixels(BlankStoreRect()), QStringLiteral("Picture9"));
  cover_ = CreateBox(this, ToPixels(CoverRect()), QStringLiteral("Picture4"));
  cover_->SetLook(kSystemDefaultColour, PixmapFor(CoverImage()));
}

void MainWindow::SetUpTextWidget(QWidget* widget, const TextElement& element) {
  widget->setObjectName(QLatin1String(element.name));
  widget->setGeometry(ToPixels(element.rect));
  if (element.font.hundredthPoints != 0) widget->setFont(WindowFont(element.font));
}

void MainWindow::CreateFieldsAndButtons() {
  for (const TextElement& element : kTextElements) {
    const QString text = QString::fromUtf8(element.text);
    // Each widget gets its font before its text: a line edit given its text at construction
    // lays it out at once in the application's font, loading a font file nothing draws.
    if (element.kind == ElementKind::TextField) {
      auto* field = new QLineEdit(this);
      SetUpTextWidget(field, element);
      field->setAlignment(Qt::AlignCenter);
      field->setText(text);
    } else if (element.kind == ElementKind::Button) {
      auto* button = new QPushButton(this);
      SetUpTextWidget(button, element);
      button->setText(text);
      if (!element.background.IsSystemDefault()) {
        QPalette colours = button->palette();
        colours.setColor(QPalette::Button,
                         QColor(element.background.Red(), element.background.Green(),
                                element.background.Blue()));
        button->setPalette(colours);
      }
    }
  }
  problemField_ = findChild<QLineEdit*>(QStringLiteral("Text1"), Qt::FindDirectChildrenOnly);
  missField_ = findChild<QLineEdit*>(QStringLiteral("Text2"), Qt::FindDirectChildrenOnly);
  timeField_ = findChild<QLineEdit*>(QStringLiteral("Text3"), Qt::FindDirectChildrenOnly);
  setProblemButton_ =
      findChild<QPushButton*>(QStringLiteral("Command1"), Qt::FindDirectChildrenOnly);
  answerButton_ = findChild<QPushButton*>(QStringLiteral("Command2"), Qt::FindDirectChildrenOnly);
  upButton_ = findChild<QPushButton*>(QStringLiteral("Command3"), Qt::FindDirectChildrenOnly);
  downButton_ = findChild<QPushButton*>(QStringLiteral("Command4"), Qt::FindDirectChildrenOnly);
}

void MainWindow::BindEvents() {
  connect(setProblemButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { game.SetProblem(); }); });
  connect(answerButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { game.ToggleAnswer(); }); });
  connect(upButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { game.ProblemUp(); }); });
  connect(downButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { game.ProblemDown(); }); });
  for (int i = 0; i < kPaletteBoxCount; ++i) {
    palette_[i]->SetActions(
        [this, i] { Perform([i](PuzzleGame& game) { game.PressPaletteTile(i); }); },
        [this, i] { Perform([i](PuzzleGame& game) { game.ClickPaletteTile(i); }); });
  }
  for (int cell = 0; cell < kCellCount; ++cell) {
    cells_[cell]->SetActions(
        nullptr, [this, cell] { Perform([cell](PuzzleGame& game) { game.ClickCell(cell); }); });
  }
  timer1_.setTimerType(Qt::PreciseTimer);
  connect(&timer1_, &QTimer::timeout, this,
          [this] { Perform([](PuzzleGame& game) { game.Tick(); }); });
  BindField(problemField_, PuzzleGame::TextField::Problem);
  BindField(missField_, PuzzleGame::TextField::Miss);
  BindField(timeField_, PuzzleGame::TextField::Time);
}

// Names are built when a screen reader asks, from what the window shows at that moment.
void MainWindow::NameForAssistiveTechnology() {
  InstallAccessibleInterfaces();
  for (int cell = 0; cell < kCellCount; ++cell) {
    auto name = [this, cell] { return CellName(cell); };
    cells_[cell]->SetSpokenName(QAccessible::Cell, name);
    // Where the overlay shows, it is what a pointer-following reader finds: it reads as its cell.
    overlays_[cell]->SetSpokenName(QAccessible::Cell, name);
  }
  for (int i = 0; i < kPaletteTileCount; ++i) {
    palette_[i]->SetSpokenName(QAccessible::Graphic, [this, i] {
      return FromUtf8(PaletteTileSpokenName(shown_.palette[i]));
    });
  }
  palette_[kIndicatorIndex]->SetSpokenName(QAccessible::Graphic, [this] {
    return FromUtf8(IndicatorSpokenName(shown_.palette[kIndicatorIndex]));
  });
  cover_->SetSpokenName(QAccessible::Graphic, [] { return QString::fromUtf8(kCoverSpokenName); });
  message_->SetSpokenRole(QAccessible::StatusBar);
  for (const SpokenElementName& spoken : kSpokenElementNames) {
    auto* element = findChild<QWidget*>(QLatin1String(spoken.element), Qt::FindDirectChildrenOnly);
    element->setAccessibleName(QString::fromUtf8(spoken.name));
  }
}

QString MainWindow::CellName(int cell) const {
  return FromUtf8(CellSpokenName(cell, shown_.cells[cell], shown_.overlays[cell]));
}

// Typing only keeps the game's copy of the field in step; nothing else happens until a button.
void MainWindow::BindField(QLineEdit* field, PuzzleGame::TextField which) {
  connect(field, &QLineEdit::textEdited, this, [this, which](const QString& text) {
    std::string typed = text.toStdString();
    FieldText(shown_, which) = typed;
    game_.EditField(which, std::move(typed));
  });
}

template <typename Operation>
void MainWindow::Perform(Operation operation) {
  operation(game_);
  Apply(game_.Screen());
}

void MainWindow::Apply(const ScreenState& next) {
  const bool all = std::exchange(showEverything_, false);
  ShowBoxes(cells_, shown_.cells, next.cells, all);
  for (int cell = 0; cell < kCellCount; ++cell) {
    const OverlayBox& now = next.overlays[cell];
    const OverlayBox& before = shown_.overlays[cell];
    if (all || now.colour != before.colour || now.picture != before.picture) {
      overlays_[cell]->SetLook(now.colour, PixmapFor(now.picture));
    }
    if (all || now.visible != before.visible) overlays_[cell]->setVisible(now.visible);
  }
  ShowBoxes(palette_, shown_.palette, next.palette, all);
  ShowLines(verticalLines_, shown_.verticalLines, next.verticalLines, all);
  ShowLines(horizontalLines_, shown_.horizontalLines, next.horizontalLines, all);
  ShowStore(tileStore1_, shown_.tileStore1, next.tileStore1, all);
  ShowStore(tileStore2_, shown_.tileStore2, next.tileStore2, all);
  if (all || next.blankPicture != shown_.blankPicture) {
    blankStore_->SetLook(kSystemDefaultColour, PixmapFor(next.blankPicture));
  }
  ShowText(problemField_, shown_.problemText, next.problemText, all);
  ShowText(missField_, shown_.missText, next.missText, all);
  ShowText(timeField_, shown_.timeText, next.timeText, all);
  if (all || next.message != shown_.message) message_->SetText(FromUtf8(next.message));
  if (all || next.timerInterval != shown_.timerInterval || next.timerStarts != shown_.timerStarts) {
    // Interval 0 is a stopped timer; any other interval starts the period afresh.
    if (next.timerInterval == 0) {
      timer1_.stop();
    } else {
      timer1_.start(next.timerInterval);
    }
  }
  // The previous state is kept only when a screen reader is there to hear what changed.
  if (all || !QAccessible::isActive()) {
    shown_ = next;
    return;
  }
  const ScreenState before = std::exchange(shown_, next);
  AnnounceChanges(before);
}

void MainWindow::AnnounceChanges(const ScreenState& before) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const bool shownChanged =
        before.cells[cell] != shown_.cells[cell] || before.overlays[cell] != shown_.overlays[cell];
    if (!shownChanged || CellSpokenName(cell, before.cells[cell], before.overlays[cell]) ==
                             CellSpokenName(cell, shown_.cells[cell], shown_.overlays[cell])) {
      continue;
    }
    AnnounceNameChange(cells_[cell]);
    if (shown_.overlays[cell].visible) AnnounceNameChange(overlays_[cell]);
  }
  // Palette tiles and the indicator are named by their picture alone.
  for (int i = 0; i < kPaletteBoxCount; ++i) {
    if (before.palette[i].picture != shown_.palette[i].picture) AnnounceNameChange(palette_[i]);
  }
  // The message line announces its own new text; every message but the reminder that a new
  // problem brings ends the attempt, and that must not go unheard.
  if (shown_.message != before.message && !shown_.message.empty() &&
      shown_.message != kSetProblemMessage) {
    AnnounceAlert(message_);
  }
}

}  // namespace minaseria
