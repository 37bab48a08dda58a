#pragma once

#include <QWidget>
#include <memory>

#include "contrast_setting.h"
#include "fonts.h"
#include "layout.h"
#include "look.h"
#include "puzzle_game.h"
#include "screen_state.h"
#include "zoom.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QTimer;
class QWheelEvent;

namespace minaseria {

class BoardWidget;
class PaletteWidget;
class PictureStores;
class TextLabel;

// Form1, the program's only window: every element at its fixed place, each event bound to one
// operation of the game, and after every operation the game's ScreenState shown on screen.
class MainWindow final : public QWidget {
 public:
  // `beep` sounds the system's beep unless given; the window follows the contrast theme that
  // `followContrast` reports, the system's unless given.
  explicit MainWindow(PuzzleGame::Beep beep = nullptr,
                      FollowContrast followContrast = FollowSystemContrast);
  ~MainWindow() override;

  // The window exists but is not shown yet: start-up takes the desktop's contrast theme, zooms
  // and places the window so that it fits the work area of its screen, stops the timer and
  // shows the time text.
  void Load();

  const PuzzleGame& Game() const { return game_; }

 private:
  void SetUpFrame();
  void CreateLabels();
  void CreateBoxes();
  void CreateFieldsAndButtons();
  void CreateTimer();
  void SetUpTextWidget(QWidget* widget, const TextElement& element);
  void BindEvents();
  void BindField(QLineEdit* field, PuzzleGame::TextField which);
  void NameForAssistiveTechnology();
  void BindZoomKeys();
  // The window in the design's colours, or in a contrast theme's; the game is untouched.
  void ShowContrastTheme(const ContrastTheme& theme);
  void SetPalettes();
  // Every element at its place and in its font where the design lies now (zoom_.Place()), at
  // the screen's device pixel ratio.
  void LayOut();
  void ShowCover();

  // The design fills the client area at whatever size the window is given.
  void resizeEvent(QResizeEvent* event) override;
  // Ctrl and the wheel zoom as Ctrl and plus or minus do, a step for each notch.
  void wheelEvent(QWheelEvent* event) override;
  // A zoom key, by the keyboard or the wheel.
  void Zoom(ZoomKey key);
  // Tells the zoom once, unless it was told already.
  void TellZoom();

  // Runs one operation of the game, shows its outcome and tells it; `cell` is the cell that a
  // cell click went to.
  template <typename Operation>
  void Perform(Operation operation, int cell = -1);
  void Tell(PuzzleGame::Outcome outcome, int cell);
  // Shows `next`; every element repaints only what differs from what it shows.
  void Apply(const ScreenState& next);
  void ShowTimer(const ScreenState& next);

  PuzzleGame game_;
  WindowLook look_;
  BoardWidget* board_ = nullptr;             // Picture1, Picture3, Picture5, Picture6
  PaletteWidget* palette_ = nullptr;         // Picture2
  PictureStores* stores_ = nullptr;          // Picture7, Picture8, Picture9
  QLabel* cover_ = nullptr;                  // Picture4
  TextLabel* message_ = nullptr;             // Label3
  QLineEdit* problemField_ = nullptr;        // Text1
  QLineEdit* missField_ = nullptr;           // Text2
  QLineEdit* timeField_ = nullptr;           // Text3
  QPushButton* setProblemButton_ = nullptr;  // Command1
  QPushButton* answerButton_ = nullptr;      // Command2
  QPushButton* upButton_ = nullptr;          // Command3
  QPushButton* downButton_ = nullptr;        // Command4
  QTimer* timer1_ = nullptr;                 // Timer1
  WindowZoom zoom_;
  DesignPlace place_;  // where the elements are laid out now
  FontScale fonts_;    // what their fonts are made for
  // A resize by the window's edges tells its zoom once it has settled.
  QTimer* resizeSettled_ = nullptr;
  qreal toldZoom_ = 1;
  std::unique_ptr<ContrastSetting> contrast_;
  int wheelTurned_ = 0;    // towards the next notch, in eighths of a degree
  int timerInterval_ = 0;  // the interval and start count last given
  unsigned timerStarts_ = 0;
};

}  // namespace minaseria
