#include "main_window.h"

#include <QAccessible>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "accessibility.h"
#include "announcement.h"
#include "board_widget.h"
#include "colours.h"
#include "fit_into_work_area.h"
#include "fonts.h"
#include "layout.h"
#include "palette_widget.h"
#include "picture_stores.h"
#include "pictures.h"
#include "spoken_names.h"
#include "system_beep.h"
#include "text_label.h"

namespace minaseria {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

void ShowText(QLineEdit* field, const std::string& next) {
  const QString text = FromUtf8(next);
  if (field->text() != text) field->setText(text);
}

}  // namespace

MainWindow::MainWindow(PuzzleGame::Beep beep, QWidget* parent)
    : QWidget(parent), game_(beep ? std::move(beep) : PuzzleGame::Beep(SoundSystemBeep)) {
  SetUpFrame();
  // Creation order is stacking order: labels lie beneath everything else (the boxes overlap no
  // field or button). It is also the order in which Tab moves through the window: down the
  // fields and buttons of the right-hand column, then to the board and the palette.
  CreateLabels();
  CreateFieldsAndButtons();
  CreateBoxes();
  CreateTimer();
  BindEvents();
  NameForAssistiveTechnology();
  Apply(game_.Screen());
}

MainWindow::~MainWindow() = default;

void MainWindow::Load() {
  FitIntoWorkArea(*this);
  Perform([](PuzzleGame& game) { return game.StartUp(); });
}

void MainWindow::SetUpFrame() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setWindowIcon(QIcon(ProgramIcon()));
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

// The board, the palette and the picture stores paint their boxes; the cover is a plain
// picture.
void MainWindow::CreateBoxes() {
  board_ = new BoardWidget(this);
  palette_ = new PaletteWidget(this);
  stores_ = new PictureStores(this);
  cover_ = new QLabel(this);
  cover_->setObjectName(QStringLiteral("Picture4"));
  cover_->setGeometry(ToPixels(CoverRect()));
  cover_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cover_->setPixmap(PictureFor(CoverImage()));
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
        colours.setColor(QPalette::Button, ToQColor(element.background, colours, QPalette::Button));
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

// A child of the window under its name in the design, as every other element is.
void MainWindow::CreateTimer() {
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setTimerType(Qt::PreciseTimer);
}

void MainWindow::BindEvents() {
  connect(setProblemButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { return game.SetProblem(); }); });
  connect(answerButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { return game.ToggleAnswer(); }); });
  connect(upButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { return game.ProblemUp(); }); });
  connect(downButton_, &QPushButton::clicked, this,
          [this] { Perform([](PuzzleGame& game) { return game.ProblemDown(); }); });
  palette_->SetActions(
      [this](int i) { Perform([i](PuzzleGame& game) { return game.PressPaletteTile(i); }); },
      [this](int i) { Perform([i](PuzzleGame& game) { return game.ClickPaletteTile(i); }); });
  board_->SetCellAction([this](int cell) {
    Perform([cell](PuzzleGame& game) { return game.ClickCell(cell); }, cell);
  });
  board_->SetTileKeyAction([this](int index) { palette_->ActivateBox(index); });
  connect(timer1_, &QTimer::timeout, this,
          [this] { Perform([](PuzzleGame& game) { return game.Tick(); }); });
  BindField(problemField_, PuzzleGame::TextField::Problem);
  BindField(missField_, PuzzleGame::TextField::Miss);
  BindField(timeField_, PuzzleGame::TextField::Time);
}

// Names are built when a screen reader asks, from what the window shows at that moment.
void MainWindow::NameForAssistiveTechnology() {
  InstallAccessibleInterfaces();
  cover_->setAccessibleName(QString::fromUtf8(kCoverSpokenName));
  board_->setAccessibleName(QString::fromUtf8(kBoardSpokenName));
  palette_->setAccessibleName(QString::fromUtf8(kPaletteSpokenName));
  message_->SetSpokenRole(QAccessible::StatusBar);
  for (const SpokenElementName& spoken : kSpokenElementNames) {
    auto* element = findChild<QWidget*>(QLatin1String(spoken.element), Qt::FindDirectChildrenOnly);
    element->setAccessibleName(QString::fromUtf8(spoken.name));
  }
}

// Typing only keeps the game's copy of the field in step; nothing else happens until a button.
void MainWindow::BindField(QLineEdit* field, PuzzleGame::TextField which) {
  connect(field, &QLineEdit::textEdited, this,
          [this, which](const QString& text) { game_.EditField(which, text.toStdString()); });
}

template <typename Operation>
void MainWindow::Perform(Operation operation, int cell) {
  const PuzzleGame::Outcome outcome = operation(game_);
  Apply(game_.Screen());
  Tell(outcome, cell);
}

// A player who cannot see the window hears what the operation did, once, in the game's words.
void MainWindow::Tell(PuzzleGame::Outcome outcome, int cell) {
  if (!QAccessible::isActive()) return;
  const std::string words = SpokenOutcome(outcome, game_.Screen(), cell);
  if (!words.empty()) Announce(message_, FromUtf8(words), PriorityOf(outcome));
}

void MainWindow::Apply(const ScreenState& next) {
  board_->Show(next);
  palette_->Show(next);
  stores_->Show(next);
  ShowText(problemField_, next.problemText);
  ShowText(missField_, next.missText);
  ShowText(timeField_, next.timeText);
  message_->SetText(FromUtf8(next.message));
  ShowTimer(next);
}

void MainWindow::ShowTimer(const ScreenState& next) {
  if (next.timerInterval == timerInterval_ && next.timerStarts == timerStarts_) return;
  timerInterval_ = next.timerInterval;
  timerStarts_ = next.timerStarts;
  // Interval 0 is a stopped timer; any other interval starts the period afresh.
  if (timerInterval_ == 0) {
    timer1_->stop();
  } else {
    timer1_->start(timerInterval_);
  }
}

}  // namespace minaseria
