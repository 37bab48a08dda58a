#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "screen_state.h"

namespace minaseria {

inline constexpr std::int16_t kMissLimit = 10;
inline constexpr int kClockInterval = 1000;

inline constexpr char kSetProblemMessage[] = "お手つきは１０回までです。";
inline constexpr char kTooManyMissesMessage[] = "お手つきを１０回したのでやり直しです。";

// The whole game: a few variables and one operation per window event. Each operation changes
// the ScreenState and may ask for a beep; the window then shows the new state.
class PuzzleGame {
 public:
  using Beep = std::function<void()>;
  enum class TextField { Problem, Miss, Time };

  explicit PuzzleGame(Beep beep, ScreenState initial = InitialScreen());

  const ScreenState& Screen() const { return screen_; }

  // The player typed into one of the three fields; nothing reacts until a button is clicked.
  void EditField(TextField field, std::string text);

  void StartUp();
  void SetProblem();
  void ToggleAnswer();
  void ProblemUp();
  void ProblemDown();
  void PressPaletteTile(int index);
  void ClickPaletteTile(int index);
  void ClickCell(int cell);
  void Tick();

  // The problem field as a number, or nullopt when it does not read as an ordinary one.
  std::optional<double> ReadProblemNumber() const;

  std::int16_t SelectedIndex() const { return selectedIndex_; }
  std::int16_t MissCount() const { return missCount_; }
  std::int16_t ElapsedSeconds() const { return elapsedSeconds_; }
  std::int16_t EmptyCount() const { return emptyCount_; }
  const std::string& TimeText() const { return timeText_; }

 private:
  void StartTimer(int interval);
  void ShowTime(std::int16_t seconds);
  void ResetAttempt();
  void PutProblemOnBoard(const Problem& problem);
  void TryPlacement(int cell);
  void FinishIfComplete();
  void SoundBeep() const;

  Beep beep_;
  ScreenState screen_;
  std::int16_t selectedIndex_ = 0;
  std::int16_t missCount_ = 0;
  std::int16_t elapsedSeconds_ = 0;
  std::int16_t emptyCount_ = 0;
  std::string timeText_;
  // Cell clicks mean nothing until a problem has been put on the board.
  bool problemOnBoard_ = false;
};

}  // namespace minaseria
