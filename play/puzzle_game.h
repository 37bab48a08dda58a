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
  // What an operation did, for the player who cannot see the screen change; the window tells it
  // without comparing screens. Nothing: what changed needs no telling (a tick of the clock) or
  // nothing changed at all (a refused problem number, which only beeps).
  enum class Outcome {
    Nothing,
    TileChosen,            // the indicator took a tile
    Placed,                // a cell took the indicator's tile
    Solved,                // a cell took its tile and no empty cell is left
    Missed,                // a miss was counted
    TenthMiss,             // the miss that ends the attempt
    ProblemSet,            // a fresh attempt began
    ProblemNumberStepped,  // the problem field was stepped up or down
    AnswerShown,
    AnswerHidden,
    NoteAdded,    // a cell took a note
    NoteRemoved,  // a note was rubbed out
  };

  explicit PuzzleGame(Beep beep, ScreenState initial = InitialScreen());

  const ScreenState& Screen() const { return screen_; }

  // The player typed into one of the three fields; nothing reacts until a button is clicked.
  void EditField(TextField field, std::string text);

  Outcome StartUp();
  Outcome SetProblem();
  Outcome ToggleAnswer();
  Outcome ProblemUp();
  Outcome ProblemDown();
  Outcome PressPaletteTile(int index);
  Outcome ClickPaletteTile(int index);
  Outcome ClickCell(int cell);
  Outcome Tick();

  // Notes: what the player pencils into an empty cell while reasoning. A note is never a
  // placement: it changes no miss, beep, message, clock or EmptyCount.
  //
  // Adds tile number `tile` (1-9) to the notes of `cell`, or removes it when it is there. Only
  // an empty cell takes notes, and only while a problem is on the board, the answer hidden and
  // the attempt not ended by the tenth miss; anywhere else nothing happens.
  Outcome ToggleNote(int cell, int tile);
  // What every note input of the window does: the note of the indicator's tile (IndicatorTile,
  // the tile a click on the cell would place) in `cell`; nothing before a tile has been chosen.
  Outcome ToggleIndicatorNote(int cell);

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
  Outcome TryPlacement(int cell);
  bool TakesNotes(int cell) const;
  // A placed tile can no longer be a candidate anywhere in its cell's row, column or block.
  void CleanNotesAfterPlacing(int cell);
  bool FinishIfComplete();
  // The problem field as a number; nullopt, after a beep, when it does not read as one.
  std::optional<double> ReadProblemNumberOrBeep() const;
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
