// Plays many random sequences of window events and checks, after every event, what must hold
// whatever the player does. A referee follows each sequence on its own: it knows the problems,
// the number each field text stands for, which tile the indicator stands for and which cells
// hold a tile, and so when a click must be a miss, and compares that with the game. It keeps the
// player's notes too: which may be written where, which a placement rubs out, and that a note
// changes nothing else. It judges a
// click by the problem's solution and the tiles' numbers, never by the colours that the game
// compares, so a fault in the colours or in how the game compares them shows too. A failing
// sequence is shrunk by dropping events while it still fails, and printed with its seed
// (tests/random_play.h).
//
//   MINASERIA_RANDOM_PLAY_SEED       first seed (default 20240601); sequence i uses seed + i
//   MINASERIA_RANDOM_PLAY_SEQUENCES  number of sequences (default 600)

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "puzzle_book.h"
#include "puzzle_game.h"
#include "random_play.h"

namespace minaseria {
namespace {

using random_play::kFieldTexts;
using random_play::Operation;
using Event = random_play::Call;

const char* OutcomeName(PuzzleGame::Outcome outcome) {
  using Outcome = PuzzleGame::Outcome;
  switch (outcome) {
    case Outcome::Nothing:
      return "Nothing";
    case Outcome::TileChosen:
      return "TileChosen";
    case Outcome::Placed:
      return "Placed";
    case Outcome::Solved:
      return "Solved";
    case Outcome::Missed:
      return "Missed";
    case Outcome::TenthMiss:
      return "TenthMiss";
    case Outcome::ProblemSet:
      return "ProblemSet";
    case Outcome::ProblemNumberStepped:
      return "ProblemNumberStepped";
    case Outcome::AnswerShown:
      return "AnswerShown";
    case Outcome::AnswerHidden:
      return "AnswerHidden";
    case Outcome::NoteAdded:
      return "NoteAdded";
    case Outcome::NoteRemoved:
      return "NoteRemoved";
  }
  return "an outcome out of range";
}

bool IsPaletteColour(Colour colour) {
  return std::find(kPaletteColours.begin(), kPaletteColours.end(), colour) != kPaletteColours.end();
}

Colour SolutionColour(const Problem& problem, int cell) {
  return kPaletteColours[problem.solution[cell] - 1];
}

// The field texts the referee expects: the numbers stay multiples of one half between 0.5 and
// 100.5, so they are written as digits with ".5" or nothing after them.
std::string ExpectedFieldText(double number) {
  const auto whole = static_cast<long>(number);
  return std::to_string(whole) + (number != static_cast<double>(whole) ? ".5" : "");
}

bool IsNote(const Event& event) {
  return event.operation == Operation::ToggleNote ||
         event.operation == Operation::ToggleIndicatorNote;
}

// Whether two cells share a row, a column or a block.
bool SharesAUnit(int cell, int other) {
  const auto block = [](int c) { return c / kSide / 3 * 3 + c % kSide / 3; };
  return cell / kSide == other / kSide || cell % kSide == other % kSide ||
         block(cell) == block(other);
}

// Besides the ends of an attempt, the notes a run went through: written, and rubbed out by a
// placement in another cell.
struct Tally : random_play::Ends {
  long notesAdded = 0;
  long notesRubbedOut = 0;

  void Add(const Tally& other) {
    Ends::Add(other);
    notesAdded += other.notesAdded;
    notesRubbedOut += other.notesRubbedOut;
  }
};
using Verdict = random_play::Verdict<Event, Tally>;

// Follows one sequence next to the game and reports the first broken rule.
class Referee {
 public:
  Verdict Play(const std::vector<Event>& events, std::vector<std::string>* log) {
    PuzzleGame game([this] { ++beeps_; });
    Verdict verdict;
    for (std::size_t step = 0; step < events.size() && verdict.failure.empty(); ++step) {
      const Event& event = events[step];
      verdict.played.push_back(event);
      if (log != nullptr) log->push_back(random_play::Describe(event));
      const ScreenState before = game.Screen();
      const int beepsBefore = beeps_;
      const std::int16_t emptyBefore = game.EmptyCount();
      Expect(event);
      const PuzzleGame::Outcome outcome = random_play::Apply(game, event);
      ++verdict.tally.events;
      verdict.tally.Count(outcome);
      if (noteOutcome_ == PuzzleGame::Outcome::NoteAdded) ++verdict.tally.notesAdded;
      verdict.tally.notesRubbedOut += rubbedOut_;
      std::string broken = Check(game, event, before, beepsBefore);
      if (broken.empty()) broken = CheckNotes(game, event, before, emptyBefore);
      if (broken.empty()) broken = CheckOutcome(outcome, event);
      if (!broken.empty()) {
        verdict.failure = "after event " + std::to_string(step + 1) + " " +
                          random_play::Describe(event) + ": " + broken;
      }
    }
    return verdict;
  }

 private:
  // Updates what the referee knows before the event reaches the game.
  void Expect(const Event& event) {
    expectMiss_ = false;
    expectPlacement_ = false;
    refusal_ = false;
    noteOutcome_ = PuzzleGame::Outcome::Nothing;
    rubbedOut_ = 0;
    judgement_.clear();
    switch (event.operation) {
      case Operation::EditField:
        if (event.field != PuzzleGame::TextField::Problem) break;
        fieldNumber_ = kFieldTexts[event.argument].number;
        fieldText_ = kFieldTexts[event.argument].text;
        break;
      case Operation::ProblemUp:
      case Operation::ProblemDown:
        if (!fieldNumber_) {
          ++refusals_;
          refusal_ = true;
          break;
        }
        if (event.operation == Operation::ProblemUp) {
          fieldNumber_ = *fieldNumber_ >= 100 ? 100 : *fieldNumber_ + 1;
        } else {
          fieldNumber_ = *fieldNumber_ <= 1 ? 1 : *fieldNumber_ - 1;
        }
        fieldText_ = ExpectedFieldText(*fieldNumber_);
        break;
      case Operation::SetProblem:
        if (!fieldNumber_) {
          ++refusals_;
          refusal_ = true;
          break;
        }
        missCount_ = 0;
        if (const Problem* problem = PuzzleBook::Find(*fieldNumber_)) {
          problem_ = problem;
          overlaysVisible_ = false;
          for (int cell = 0; cell < kCellCount; ++cell) filled_[cell] = problem->givens[cell] != 0;
          notes_ = {};
        }
        break;
      case Operation::ToggleAnswer:
        overlaysVisible_ = !overlaysVisible_;
        break;
      case Operation::PressPaletteTile:
        selected_ = event.argument;
        break;
      case Operation::ClickPaletteTile:
        // The indicator takes the tile of the box last pressed; pressed itself, it keeps its own.
        if (selected_ != kIndicatorIndex) indicatorTile_ = static_cast<TileNumber>(selected_ + 1);
        break;
      case Operation::ClickCell:
        if (problem_ != nullptr && missCount_ < kMissLimit) JudgeClick(event.argument);
        break;
      case Operation::ToggleNote:
        JudgeNote(event.argument, event.tile);
        break;
      case Operation::ToggleIndicatorNote:
        JudgeNote(event.argument, indicatorTile_.value_or(0));
        break;
      default:
        break;
    }
  }

  // A note goes where the player could place a tile: an empty cell of the board, the answer
  // hidden and the attempt still on.
  void JudgeNote(int cell, int tile) {
    const bool onBoard = cell >= 0 && cell < kCellCount;
    if (tile < 1 || tile > kPaletteTileCount || !onBoard || problem_ == nullptr ||
        overlaysVisible_ || missCount_ >= kMissLimit || filled_[cell]) {
      return;
    }
    const bool had = notes_[cell][tile];
    notes_[cell][tile] = !had;
    noteOutcome_ = had ? PuzzleGame::Outcome::NoteRemoved : PuzzleGame::Outcome::NoteAdded;
  }

  // The placed tile is no longer a candidate in its row, column or block; its cell keeps no
  // notes at all.
  void RubOutAfterPlacing(int cell, TileNumber tile) {
    notes_[cell] = {};
    for (int other = 0; other < kCellCount; ++other) {
      if (!SharesAUnit(cell, other) || !notes_[other][tile]) continue;
      notes_[other][tile] = false;
      ++rubbedOut_;
    }
  }

  // A click places the indicator's tile when the cell is empty and that tile is its solution;
  // anything else is a miss.
  void JudgeClick(int cell) {
    const TileNumber solution = problem_->solution[cell];
    expectMiss_ = filled_[cell] || indicatorTile_ != solution;
    judgement_ = " (cell " + std::to_string(cell) +
                 (filled_[cell] ? " holds a tile" : " is empty") + ", its solution is tile " +
                 std::to_string(solution) + ", the indicator stands for " +
                 (indicatorTile_ ? "tile " + std::to_string(*indicatorTile_) : "no tile") + ")";
    if (expectMiss_) {
      ++missCount_, ++misses_;
    } else {
      filled_[cell] = true;
      expectPlacement_ = true;
      RubOutAfterPlacing(cell, solution);
    }
  }

  bool BoardFull() const {
    return std::all_of(filled_.begin(), filled_.end(), [](bool filled) { return filled; });
  }

  std::string Check(const PuzzleGame& game, const Event& event, const ScreenState& before,
                    int beepsBefore) {
    const ScreenState& screen = game.Screen();
    const bool cellClick = event.operation == Operation::ClickCell && problem_ != nullptr;
    // Every cell click on a full board says the board is solved once more, with its beep.
    const bool complete = cellClick && BoardFull();
    if (complete) ++completions_;

    if (game.MissCount() < 0 || game.MissCount() > kMissLimit) return "miss count out of 0-10";
    if (game.MissCount() != missCount_) {
      return "miss count " + std::to_string(game.MissCount()) + ", referee counted " +
             std::to_string(missCount_) + judgement_;
    }
    if (game.SelectedIndex() != selected_) {
      return "selected index " + std::to_string(game.SelectedIndex()) + ", expected " +
             std::to_string(selected_);
    }
    if (screen.palette[kIndicatorIndex].colour != IndicatorColour()) {
      return "the indicator does not show " +
             (indicatorTile_ ? "tile " + std::to_string(*indicatorTile_) : "its own colour");
    }
    if (cellClick && screen.missText != std::to_string(game.MissCount())) {
      return "miss field \"" + screen.missText + "\" does not show the miss count";
    }
    if (event.operation == Operation::ClickCell && problem_ == nullptr && screen != before) {
      return "a cell click before any problem changed the screen";
    }
    if (fieldText_ && screen.problemText != *fieldText_) {
      return "problem field \"" + screen.problemText + "\", expected \"" + *fieldText_ + "\"";
    }
    if (std::string broken = CheckCells(screen); !broken.empty()) return broken;
    if (std::string broken = CheckOverlays(screen); !broken.empty()) return broken;
    if (screen.timerInterval != 0 && screen.timerInterval != kClockInterval) {
      return "timer interval " + std::to_string(screen.timerInterval);
    }
    const bool tenthMiss = expectMiss_ && missCount_ == kMissLimit;
    if ((tenthMiss || complete) && screen.timerInterval != 0) {
      return "the timer still runs after the attempt ended";
    }
    const int expectedBeeps = misses_ + completions_ + refusals_;
    if (beeps_ != expectedBeeps) {
      return std::to_string(beeps_) + " beeps, expected " + std::to_string(expectedBeeps) +
             " (this event: " + std::to_string(beeps_ - beepsBefore) + ")";
    }
    return {};
  }

  // The notes match the referee's, and a note event changed nothing but a note.
  std::string CheckNotes(const PuzzleGame& game, const Event& event, const ScreenState& before,
                         std::int16_t emptyBefore) const {
    const ScreenState& screen = game.Screen();
    for (int cell = 0; cell < kCellCount; ++cell) {
      for (int tile = 0; tile <= kPaletteTileCount + 1; ++tile) {
        if (screen.notes[cell].Has(tile) == notes_[cell][tile]) continue;
        return "cell " + std::to_string(cell) + (notes_[cell][tile] ? " lacks" : " has") +
               " a note of tile " + std::to_string(tile);
      }
    }
    if (!IsNote(event)) return {};
    ScreenState withoutNotes = screen;
    withoutNotes.notes = before.notes;
    if (withoutNotes != before) return "a note changed more than the notes";
    if (game.EmptyCount() != emptyBefore) return "a note changed the empty count";
    return {};
  }

  // What the operation says happened, judged from what the referee knows.
  std::string CheckOutcome(PuzzleGame::Outcome outcome, const Event& event) const {
    const PuzzleGame::Outcome expected = ExpectedOutcome(event);
    if (outcome == expected) return {};
    return std::string("outcome ") + OutcomeName(outcome) + ", expected " + OutcomeName(expected) +
           judgement_;
  }

  PuzzleGame::Outcome ExpectedOutcome(const Event& event) const {
    using Outcome = PuzzleGame::Outcome;
    switch (event.operation) {
      case Operation::ClickPaletteTile:
        return Outcome::TileChosen;
      case Operation::SetProblem:
        return refusal_ ? Outcome::Nothing : Outcome::ProblemSet;
      case Operation::ProblemUp:
      case Operation::ProblemDown:
        return refusal_ ? Outcome::Nothing : Outcome::ProblemNumberStepped;
      case Operation::ToggleAnswer:
        return overlaysVisible_ ? Outcome::AnswerShown : Outcome::AnswerHidden;
      case Operation::ClickCell:
        if (expectMiss_) return missCount_ == kMissLimit ? Outcome::TenthMiss : Outcome::Missed;
        if (!expectPlacement_) return Outcome::Nothing;
        return BoardFull() ? Outcome::Solved : Outcome::Placed;
      case Operation::ToggleNote:
      case Operation::ToggleIndicatorNote:
        return noteOutcome_;
      default:
        return Outcome::Nothing;
    }
  }

  std::string CheckCells(const ScreenState& screen) const {
    for (int cell = 0; cell < kCellCount; ++cell) {
      const PictureBox& box = screen.cells[cell];
      const auto where = [cell] { return "cell " + std::to_string(cell); };
      if (problem_ == nullptr) {
        if (box.colour != kSystemDefaultColour) return where() + " changed before any problem";
        continue;
      }
      if (box.colour != kEmptyColour && !IsPaletteColour(box.colour)) {
        return where() + " holds a colour that is neither empty nor a tile";
      }
      if ((box.colour != kEmptyColour) != filled_[cell]) {
        return where() + (filled_[cell] ? " should hold a tile" : " should be empty");
      }
      const TileNumber given = problem_->givens[cell];
      if (given != 0 && box.colour != kPaletteColours[given - 1]) {
        return where() + " lost its given tile";
      }
      if (given == 0 && box.colour != kEmptyColour) {
        if (box.colour != SolutionColour(*problem_, cell)) return where() + " took a wrong tile";
        if (box.picture != screen.overlays[cell].picture) {
          return where() + " shows another picture than its solution tile";
        }
      }
    }
    return {};
  }

  std::string CheckOverlays(const ScreenState& screen) const {
    for (int cell = 0; cell < kCellCount; ++cell) {
      const PictureBox& overlay = screen.overlays[cell];
      const auto where = [cell] { return "overlay " + std::to_string(cell); };
      if (overlay.visible != overlaysVisible_) return where() + " has the wrong visibility";
      const Colour expected =
          problem_ != nullptr ? SolutionColour(*problem_, cell) : kSystemDefaultColour;
      if (overlay.colour != expected) return where() + " does not hold the solution";
    }
    return {};
  }

  Colour IndicatorColour() const {
    return indicatorTile_ ? kPaletteColours[*indicatorTile_ - 1] : kIndicatorColour;
  }

  int beeps_ = 0;
  int misses_ = 0;
  int completions_ = 0;
  int refusals_ = 0;
  int missCount_ = 0;
  bool expectMiss_ = false;
  bool expectPlacement_ = false;
  bool refusal_ = false;  // the problem field did not read as a number
  PuzzleGame::Outcome noteOutcome_ = PuzzleGame::Outcome::Nothing;  // of this event's note
  int rubbedOut_ = 0;      // notes this event's placement rubbed out in other cells
  std::string judgement_;  // how the referee judged this event's cell click, for the report
  bool overlaysVisible_ = true;
  const Problem* problem_ = nullptr;
  std::array<bool, kCellCount> filled_{};  // cells holding a tile, given or placed
  // By cell, then by tile number 0-10: 0 and 10 stand for tiles that never take a note.
  std::array<std::array<bool, kPaletteTileCount + 2>, kCellCount> notes_{};
  int selected_ = 0;                         // the palette box last pressed
  std::optional<TileNumber> indicatorTile_;  // none until a tile is clicked into it
  std::optional<double> fieldNumber_ = 1;
  std::optional<std::string> fieldText_ = "1";
};

// Builds one sequence, watching a game of its own so that it can aim: `aim` is the chance that
// the next move selects the right tile for an empty cell and clicks it.
class SequenceMaker {
 public:
  explicit SequenceMaker(std::uint32_t seed) : random_(seed) {}

  std::vector<Event> Make() {
    const double aims[] = {0.1, 0.5, 0.85, 0.97};
    const double aim = aims[random_.Uniform(0, 3)];
    const int length = random_.Uniform(20, 400);
    Add({Operation::StartUp});
    if (random_.Chance(0.8)) {
      Add({Operation::EditField, random_.Uniform(0, random_play::kFieldTextCount - 1)});
      Add({Operation::SetProblem});
    }
    while (static_cast<int>(events_.size()) < length) {
      // Ten misses are rare between the resets, so a lost board is tried for notes often.
      if (game_.MissCount() >= kMissLimit && random_.Chance(0.3)) {
        AddNote();
        continue;
      }
      if (random_.Chance(aim) && AimAtAnEmptyCell()) continue;
      AddRandomEvent();
    }
    return events_;
  }

 private:
  void Add(const Event& event) {
    events_.push_back(event);
    random_play::Apply(game_, event);
  }

  bool AimAtAnEmptyCell() {
    const std::vector<int> empty = random_play::EmptyCells(game_.Screen());
    if (empty.empty()) return false;
    const std::optional<random_play::Aim> aim =
        random_play::AimAt(game_.Screen(), random_.Pick(empty));
    if (!aim) return false;
    if (aim->choose) {
      Add({Operation::PressPaletteTile, aim->tile});
      Add({Operation::ClickPaletteTile, aim->tile});
    }
    Add({Operation::ClickCell, aim->cell});
    return true;
  }

  // Most notes go on empty cells, with the indicator's tile or any; a few go wrong: onto a
  // filled cell, or a number that is no tile.
  void AddNote() {
    const std::vector<int> empty = random_play::EmptyCells(game_.Screen());
    const int cell = !empty.empty() && random_.Chance(0.9) ? random_.Pick(empty)
                                                           : random_.Uniform(0, kCellCount - 1);
    if (random_.Chance(0.5)) return Add({Operation::ToggleIndicatorNote, cell});
    Event note{Operation::ToggleNote, cell};
    note.tile = random_.Chance(0.95) ? random_.Uniform(1, kPaletteTileCount)
                                     : random_.Pick(std::vector<int>{0, kPaletteTileCount + 1});
    Add(note);
  }

  void AddRandomEvent() {
    switch (random_.Uniform(0, 18)) {
      case 0:
        return Add({Operation::SetProblem});
      case 1:
        return Add({Operation::ToggleAnswer});
      case 2:
        return Add({Operation::ProblemUp});
      case 3:
        return Add({Operation::ProblemDown});
      case 4:
      case 5:
        return Add({Operation::PressPaletteTile, random_.Uniform(0, kPaletteBoxCount - 1)});
      case 6:
        return Add({Operation::ClickPaletteTile, random_.Uniform(0, kPaletteBoxCount - 1)});
      case 7: {
        const int index = random_.Uniform(0, kPaletteBoxCount - 1);
        Add({Operation::PressPaletteTile, index});
        return Add({Operation::ClickPaletteTile, index});
      }
      case 8:
      case 9:
      case 10:
        return Add({Operation::ClickCell, random_.Uniform(0, kCellCount - 1)});
      case 11:
      case 12:
        return Add({Operation::Tick});
      case 13:
        return Add({Operation::EditField, random_.Uniform(0, random_play::kFieldTextCount - 1)});
      case 14:
      case 15:
      case 16:
        return AddNote();
      default:
        Add({Operation::EditField, random_.Uniform(0, random_play::kFieldTextCount - 1)});
        return Add({Operation::SetProblem});
    }
  }

  random_play::Random random_;
  PuzzleGame game_{nullptr};
  std::vector<Event> events_;
};

TEST(RandomPlay, EveryRuleHoldsAfterEveryEvent) {
  const random_play::Run run = random_play::StartRun(
      "random play",
      {"MINASERIA_RANDOM_PLAY_SEED", 20240601, "MINASERIA_RANDOM_PLAY_SEQUENCES", 600});
  const random_play::Player<Event, Tally> player{
      [](std::uint32_t seed) { return SequenceMaker(seed).Make(); },
      [](const std::vector<Event>& events, std::vector<std::string>* log) {
        return Referee().Play(events, log);
      },
      1,  // a run of the program always begins with its start-up
  };
  const std::optional<Tally> tally = random_play::PlayEverySeed(run, player);
  if (!tally) return;
  std::cout << "random play: " << random_play::EndsText(*tally, run.sequences) << "; "
            << tally->notesAdded << " notes written, " << tally->notesRubbedOut
            << " rubbed out by a placement\n";
  if (run.sequences >= 100) {
    random_play::ExpectBothEnds(*tally);
    EXPECT_GT(tally->notesRubbedOut, 0) << "no placement rubbed out a note";
  }
}

}  // namespace
}  // namespace minaseria
