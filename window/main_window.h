#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

#include "layout.h"
#include "puzzle_game.h"
#include "screen_state.h"

class QLineEdit;
class QPushButton;

namespace minaseria {

class PictureBoxWidget;
class TextLabel;

// Form1, the program's only window: every element at its fixed place, each event bound to one
// operation of the game, and after every operation the game's ScreenState shown on screen.
class MainWindow final : public QWidget {
 public:
  explicit MainWindow(PuzzleGame::Beep beep = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The window exists but is not shown yet: start-up stops the timer and shows the time text.
  void Load();

  const PuzzleGame& Game() const { return game_; }
  QTimer& Timer1() { return timer1_; }

 private:
  void SetUpFrame();
  void CreateLabels();
  void CreateBlockLines();
  void CreateBoard();
  void CreatePalette();
  void CreateImageStores();
  void CreateFieldsAndButtons();
  void SetUpTextWidget(QWidget* widget, const TextElement& element);
  PictureBoxWidget* CreateBox(QWidget* parent, const QRect& geometry, const QString& name);
  void BindEvents();
  void BindField(QLineEdit* field, PuzzleGame::TextField which);
  void NameForAssistiveTechnology();

  template <typename Operation>
  void Perform(Operation operation);
  // Shows `next`, touching only what differs from what was shown last.
  void Apply(const ScreenState& next);
  // Tells a listening screen reader about every box whose name changed from `before` to what
  // is shown now, and alerts it to a message that ends the attempt.
  void AnnounceChanges(const ScreenState& before);
  QString CellName(int cell) const;

  PuzzleGame game_;
  ScreenState shown_;
  bool showEverything_ = true;

  std::array<PictureBoxWidget*, kCellCount> cells_{};
  std::array<PictureBoxWidget*, kCellCount> overlays_{};
  std::array<PictureBoxWidget*, kPaletteBoxCount> palette_{};
  std::array<PictureBoxWidget*, kBlockLineCount> verticalLines_{};
  std::array<PictureBoxWidget*, kBlockLineCount> horizontalLines_{};
  std::array<PictureBoxWidget*, kPaletteTileCount> tileStore1_{};
  std::array<PictureBoxWidget*, kPaletteTileCount> tileStore2_{};
  PictureBoxWidget* blankStore_ = nullptr;
  PictureBoxWidget* cover_ = nullptr;
  TextLabel* message_ = nullptr;             // Label3
  QLineEdit* problemField_ = nullptr;        // Text1
  QLineEdit* missField_ = nullptr;           // Text2
  QLineEdit* timeField_ = nullptr;           // Text3
  QPushButton* setProblemButton_ = nullptr;  // Command1
  QPushButton* answerButton_ = nullptr;      // Command2
  QPushButton* upButton_ = nullptr;          // Command3
  QPushButton* downButton_ = nullptr;        // Command4
  QTimer timer1_;
};

}  // namespace minaseria
