#include "main_window.h"

#include <QAccessible>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <utility>

#include "accessibility.h"
#include "announcement.h"
#include "board_widget.h"
#include "bold_line_edit.h"
#include "fonts.h"
#include "layout.h"
#include "native_frame.h"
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

// A label's look in fonts made for `scale`.
TextLabel::Look LabelLook(const TextElement& element, FontScale scale) {
  return {WindowFont(element.font, scale),
          element.background,
          element.foreground,
          element.align,
          element.flow,
          element.breakBefore ? QString::fromUtf8(element.breakBefore) : QString(),
          TwipsToPixels(ReadableWidthTwips(element), scale.zoom),
          scale.zoom != 1};
}

// How long a resize by the window's edges rests before its zoom is told: a player drags an edge
// through many sizes, and only the one the window is left at is news.
constexpr int kResizeSettleMilliseconds = 500;

}  // namespace

MainWindow::MainWindow(PuzzleGame::Beep beep, FollowContrast followContrast)
    : game_(beep ? std::move(beep) : PuzzleGame::Beep(SoundSystemBeep)),
      zoom_(*this),
      fonts_{1, devicePixelRatioF()} {
  // What the window needs of the desktop before it is shown is asked for first, so that it is
  // answered while the window is made: the contrast theme, and the frame of the native window.
  contrast_ = followContrast([this](const ContrastTheme& theme) { ShowContrastTheme(theme); });
  // Before any widget, and before anything that tells assistive technology of a change: a screen
  // reader that already listens asks for each widget's interface as the widget is made, and Qt
  // 6.8 makes and keeps an object's interface at its first event even while none listens; an
  // interface made before the factory is Qt's own for good.
  InstallAccessibleInterfaces();
  SetUpFrame();
  winId();
  AskForFrame(*windowHandle());
  // Creation order is stacking order: labels lie beneath everything else (the boxes overlap no
  // field or button). It is also the order in which Tab moves through the window: down the
  // fields and buttons of the right-hand column, then to the board and the palette.
  CreateLabels();
  CreateFieldsAndButtons();
  CreateBoxes();
  CreateTimer();
  BindEvents();
  BindZoomKeys();
  NameForAssistiveTechnology();
  SetPalettes();
  Apply(game_.Screen());
  resizeSettled_ = new QTimer(this);
  resizeSettled_->setSingleShot(true);
  resizeSettled_->setInterval(kResizeSettleMilliseconds);
  connect(resizeSettled_, &QTimer::timeout, this, [this] { TellZoom(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::Load() {
  // The first paint shows the theme the desktop has, where it answers within the setting's
  // limit.
  contrast_->AwaitFirstReading();
  if (contrast_->Current().on) ShowContrastTheme(contrast_->Current());
  zoom_.FitAtStartUp();
  toldZoom_ = zoom_.Zoom();
  // A screen of another scale hints the fonts otherwise and shows the pictures made for it.
  connect(windowHandle(), &QWindow::screenChanged, this, [this] { LayOut(); });
  Perform([](PuzzleGame& game) { return game.StartUp(); });
}

void MainWindow::SetUpFrame() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setWindowIcon(QIcon(ProgramIcon()));
  // An ordinary window: it can be resized down to the design at its smallest zoom, and
  // maximised; the form's colour fills what the design leaves over.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setBackgroundRole(QPalette::Button);
  setFont(WindowDefaultFont(fonts_));
  setMinimumSize(DesignSizeAt(DesignSize(), kSmallestZoom));
  setGeometry(ToPixels(kClientArea));
}

void MainWindow::CreateLabels() {
  for (const TextElement& element : kTextElements) {
    if (element.kind != ElementKind::Label) continue;
    auto* label = new TextLabel(this, ToPixels(element.rect), LabelLook(element, fonts_),
                                QString::fromUtf8(element.text), look_);
    label->setObjectName(QLatin1String(element.name));
    if (qstrcmp(element.name, "Label3") == 0) message_ = label;
  }
}

// The board, the palette and the picture stores paint their boxes; the cover is a plain
// picture.
void MainWindow::CreateBoxes() {
  board_ = new BoardWidget(this, look_);
  palette_ = new PaletteWidget(this, look_);
  stores_ = new PictureStores(this, look_);
  cover_ = new QLabel(this);
  cover_->setObjectName(QStringLiteral("Picture4"));
  cover_->setGeometry(ToPixels(CoverRect()));
  cover_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShowCover();
}

void MainWindow::ShowContrastTheme(const ContrastTheme& theme) {
  look_.SetContrastTheme(theme);
  SetPalettes();
  ShowCover();
  RepaintWholeWindow(*this);
}

// The form, the fields and the buttons in the look's palettes: outside a theme the platform's,
// with the design's face for 問題セット.
void MainWindow::SetPalettes() {
  setPalette(look_.FormPalette());
  for (const TextElement& element : kTextElements) {
    auto* widget = findChild<QWidget*>(QLatin1String(element.name), Qt::FindDirectChildrenOnly);
    if (element.kind == ElementKind::TextField) widget->setPalette(look_.FieldPalette());
    if (element.kind == ElementKind::Button) {
      widget->setPalette(look_.ButtonPalette(element.background));
    }
  }
}

void MainWindow::LayOut() {
  const DesignPlace place = zoom_.Place();
  const FontScale fonts{place.zoom, devicePixelRatioF()};
  if (place == place_ && fonts == fonts_) return;
  const bool newFonts = fonts != fonts_;
  place_ = place;
  fonts_ = fonts;
  if (newFonts) setFont(WindowDefaultFont(fonts));
  for (const TextElement& element : kTextElements) {
    auto* widget = findChild<QWidget*>(QLatin1String(element.name), Qt::FindDirectChildrenOnly);
    if (element.kind == ElementKind::Label) {
      dynamic_cast<TextLabel&>(*widget).SetPlaceAndLook(place.Rect(element.rect),
                                                        LabelLook(element, fonts));
      continue;
    }
    widget->setGeometry(place.Rect(element.rect));
    if (newFonts && element.font.hundredthPoints != 0) {
      widget->setFont(WindowFont(element.font, fonts));
    }
  }
  board_->SetDesignPlace(place);
  palette_->SetDesignPlace(place);
  stores_->SetDesignPlace(place);
  cover_->setGeometry(place.Rect(CoverRect()));
  ShowCover();
}

// The cover from the pictures made for the window's whole scale, the screen's times the zoom,
// at the size the zoom gives it.
void MainWindow::ShowCover() {
  const qreal ratio = devicePixelRatioF();
  const QPixmap& picture = look_.Cover(ratio * place_.zoom);
  if (place_.zoom == 1) return cover_->setPixmap(picture);
  const QSize device = (picture.deviceIndependentSize() * place_.zoom * ratio).toSize();
  QPixmap scaled = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  cover_->setPixmap(scaled);
}

void MainWindow::SetUpTextWidget(QWidget* widget, const TextElement& element) {
  widget->setObjectName(QLatin1String(element.name));
  widget->setGeometry(ToPixels(element.rect));
  if (element.font.hundredthPoints != 0) widget->setFont(WindowFont(element.font, fonts_));
}

void MainWindow::CreateFieldsAndButtons() {
  for (const TextElement& element : kTextElements) {
    const QString text = QString::fromUtf8(element.text);
    // Each widget gets its font before its text: a line edit given its text at construction
    // lays it out at once in the application's font, loading a font file nothing draws.
    if (element.kind == ElementKind::TextField) {
      auto* field = element.font.bold ? new BoldLineEdit(this) : new QLineEdit(this);
      SetUpTextWidget(field, element);
      field->setAlignment(Qt::AlignCenter);
      field->setText(text);
    } else if (element.kind == ElementKind::Button) {
      auto* button = new QPushButton(this);
      SetUpTextWidget(button, element);
      button->setText(text);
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
  board_->SetNoteAction([this](int cell) {
    Perform([cell](PuzzleGame& game) { return game.ToggleIndicatorNote(cell); }, cell);
  });
  connect(timer1_, &QTimer::timeout, this,
          [this] { Perform([](PuzzleGame& game) { return game.Tick(); }); });
  BindField(problemField_, PuzzleGame::TextField::Problem);
  BindField(missField_, PuzzleGame::TextField::Miss);
  BindField(timeField_, PuzzleGame::TextField::Time);
}

// As in a browser: Ctrl and plus (also Ctrl+; and Ctrl+=, where JIS and US keyboards have plus
// on those keys, and the keypad's plus), Ctrl and minus, Ctrl+0 back to the start-up zoom. They
// work wherever the focus is; no field or button uses these keys.
void MainWindow::BindZoomKeys() {
  const auto bind = [this](std::initializer_list<QKeyCombination> keys, ZoomKey zoom) {
    auto* shortcut = new QShortcut(this);
    QList<QKeySequence> sequences;
    for (QKeyCombination key : keys) {
      sequences << QKeySequence(key)
                << QKeySequence(
                       QKeyCombination(key.keyboardModifiers() | Qt::KeypadModifier, key.key()));
    }
    shortcut->setKeys(sequences);
    connect(shortcut, &QShortcut::activated, this, [this, zoom] { Zoom(zoom); });
  };
  bind({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Semicolon, Qt::CTRL | Qt::Key_Equal},
       ZoomKey::In);
  bind({Qt::CTRL | Qt::Key_Minus}, ZoomKey::Out);
  bind({Qt::CTRL | Qt::Key_0}, ZoomKey::Reset);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  if (place_.zoom != toldZoom_) resizeSettled_->start();
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
  // A notch is 120; a touchpad sends smaller turns, which add up to notches.
  constexpr int kNotch = 120;
  wheelTurned_ += event->angleDelta().y();
  while (wheelTurned_ >= kNotch || wheelTurned_ <= -kNotch) {
    const bool up = wheelTurned_ > 0;
    wheelTurned_ -= up ? kNotch : -kNotch;
    Zoom(up ? ZoomKey::In : ZoomKey::Out);
  }
  event->accept();
}

// The zoom is told whether it changed or not: at a limit the player hears where it stays. A key
// can change the zoom and leave the size: a window resized to its smallest shows a little more
// than the smallest zoom, and the key that asks for the smallest keeps that size, which no resize
// event then lays out anew.
void MainWindow::Zoom(ZoomKey key) {
  zoom_.Press(key);
  LayOut();
  toldZoom_ = -1;
  TellZoom();
}

void MainWindow::TellZoom() {
  resizeSettled_->stop();
  const qreal zoom = zoom_.Zoom();
  if (zoom == toldZoom_) return;
  toldZoom_ = zoom;
  Announce(message_, FromUtf8(ZoomSpokenText(zoom)), SpokenPriority::Latest);
}

// Names are built when a screen reader asks, from what the window shows at that moment.
void MainWindow::NameForAssistiveTechnology() {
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
