#pragma once

// What the random-play tests share: the random numbers their sequences are made of, the game's
// operations as calls with the texts a player types, how a sequence aims at an empty cell, the
// ends of an attempt that a run must reach, the run of seeds that the environment sets, and the
// shrinking and report of a sequence that fails. Each test brings its own events, its own way
// of making a sequence from a seed and its own player, which plays a sequence from a fresh
// start and checks what must hold after every event.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <source_location>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "environment_number.h"
#include "puzzle_game.h"

namespace minaseria::random_play {

// The random choices a sequence is made of, the same again for the same seed.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  // A whole number from `low` to `high`, both included.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::mt19937 engine_;
};

// The game's operations, each called as one window event calls it.
enum class Operation {
  StartUp,
  SetProblem,
  ToggleAnswer,
  ProblemUp,
  ProblemDown,
  PressPaletteTile,
  ClickPaletteTile,
  ClickCell,
  Tick,
  EditField,
  ToggleNote,
  ToggleIndicatorNote,
};

// What a player may type into a field, and the number the problem field then reads: the first
// kProblemTextCount name a problem, the rest are numbers without one or texts that the problem
// buttons refuse.
struct FieldText {
  const char* text;
  std::optional<double> number;
};
inline constexpr FieldText kFieldTexts[] = {
    {"1", 1},
    {"2", 2},
    {"１", 1},
    {" 2 ", 2},
    {"3", 3},
    {"1.5", 1.5},
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"1e20", std::nullopt},
    {"100", 100},
};
inline constexpr int kFieldTextCount = static_cast<int>(std::size(kFieldTexts));
inline constexpr int kProblemTextCount = 4;

// PuzzleGame::TextField in order.
inline constexpr const char* kFieldNames[] = {"Problem", "Miss", "Time"};

// One call of an operation with its argument.
struct Call {
  Operation operation = Operation::Tick;
  int argument = 0;  // palette index, cell index, or for EditField the index into kFieldTexts
  PuzzleGame::TextField field = PuzzleGame::TextField::Problem;  // EditField only
  int tile = 0;                                                  // ToggleNote only
};

// In Operation order.
inline constexpr const char* kOperationNames[] = {
    "StartUp",     "SetProblem",       "ToggleAnswer",     "ProblemUp",
    "ProblemDown", "PressPaletteTile", "ClickPaletteTile", "ClickCell",
    "Tick",        "EditField",        "ToggleNote",       "ToggleIndicatorNote"};
static_assert(std::size(kOperationNames) ==
              static_cast<std::size_t>(Operation::ToggleIndicatorNote) + 1);

inline const char* OperationName(Operation operation) {
  return kOperationNames[static_cast<int>(operation)];
}

// The call as code writes it: "ClickCell(4)", "EditField(Problem, "1")", "ToggleNote(4, 5)",
// "Tick()".
inline std::string Describe(const Call& call) {
  const std::string name = OperationName(call.operation);
  switch (call.operation) {
    case Operation::PressPaletteTile:
    case Operation::ClickPaletteTile:
    case Operation::ClickCell:
    case Operation::ToggleIndicatorNote:
      return name + "(" + std::to_string(call.argument) + ")";
    case Operation::ToggleNote:
      return name + "(" + std::to_string(call.argument) + ", " + std::to_string(call.tile) + ")";
    case Operation::EditField:
      return name + "(" + kFieldNames[static_cast<int>(call.field)] + ", \"" +
             kFieldTexts[call.argument].text + "\")";
    default:
      return name + "()";
  }
}

inline PuzzleGame::Outcome Apply(PuzzleGame& game, const Call& call) {
  switch (call.operation) {
    case Operation::StartUp:
      return game.StartUp();
    case Operation::SetProblem:
      return game.SetProblem();
    case Operation::ToggleAnswer:
      return game.ToggleAnswer();
    case Operation::ProblemUp:
      return game.ProblemUp();
    case Operation::ProblemDown:
      return game.ProblemDown();
    case Operation::PressPaletteTile:
      return game.PressPaletteTile(call.argument);
    case Operation::ClickPaletteTile:
      return game.ClickPaletteTile(call.argument);
    case Operation::ClickCell:
      return game.ClickCell(call.argument);
    case Operation::Tick:
      return game.Tick();
    case Operation::EditField:
      game.EditField(call.field, kFieldTexts[call.argument].text);
      break;
    case Operation::ToggleNote:
      return game.ToggleNote(call.argument, call.tile);
    case Operation::ToggleIndicatorNote:
      return game.ToggleIndicatorNote(call.argument);
  }
  return PuzzleGame::Outcome::Nothing;
}

// The cells that no tile fills yet: where a sequence aims at a placement.
inline std::vector<int> EmptyCells(const ScreenState& screen) {
  std::vector<int> empty;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (screen.cells[cell].colour == kEmptyColour) empty.push_back(cell);
  }
  return empty;
}

// A placement to aim at: the cell, the palette index of its solution's tile, and whether the
// indicator must take that tile first.
struct Aim {
  int cell;
  int tile;
  bool choose;
};

// The placement that fills `cell`, its tile read off the cell's answer overlay; nullopt before
// any problem is on the board.
inline std::optional<Aim> AimAt(const ScreenState& screen, int cell) {
  const auto& colours = kPaletteColours;
  const auto tile = std::find(colours.begin(), colours.end(), screen.overlays[cell].colour);
  if (tile == colours.end()) return std::nullopt;
  return Aim{cell, static_cast<int>(tile - colours.begin()),
             screen.palette[kIndicatorIndex].colour != *tile};
}

// The ends of an attempt that a run's sequences must keep reaching, or the checks after every
// event lose most of their meaning.
struct Ends {
  long events = 0;
  int completed = 0;  // sequences that solved a board
  int tenMisses = 0;  // sequences that reached ten misses

  void Count(PuzzleGame::Outcome outcome) {
    if (outcome == PuzzleGame::Outcome::Solved) completed = 1;
    if (outcome == PuzzleGame::Outcome::TenthMiss) tenMisses = 1;
  }
  void Add(const Ends& other) {
    events += other.events;
    completed += other.completed;
    tenMisses += other.tenMisses;
  }
};

// "126056 events in 600 sequences; 155 filled a board, 24 reached ten misses"
inline std::string EndsText(const Ends& ends, std::uint32_t sequences) {
  return std::to_string(ends.events) + " events in " + std::to_string(sequences) + " sequences; " +
         std::to_string(ends.completed) + " filled a board, " + std::to_string(ends.tenMisses) +
         " reached ten misses";
}

inline void ExpectBothEnds(const Ends& ends) {
  EXPECT_GT(ends.completed, 0) << "no sequence filled a board";
  EXPECT_GT(ends.tenMisses, 0) << "no sequence reached ten misses";
}

// How one sequence went.
template <typename Event, typename Tally>
struct Verdict {
  std::string failure;        // empty when every check held
  std::vector<Event> played;  // the events played, up to and including the one that failed
  Tally tally;                // what the sequence went through, for the run's summary
};

// Drops runs of events, halving their length down to single events, and keeps each removal after
// which the sequence still fails, cut after the event that failed, until no single event can go.
// Removing whole runs first and cutting the tail early keeps the number of replays low on long
// sequences. `fails(events)` plays `events` from a fresh start and returns the events it played,
// up to and including the failing one, or nullopt when every check held. The first `kept` events
// always stay.
template <typename Event, typename Fails>
std::vector<Event> Shrink(const std::vector<Event>& sequence, Fails fails, std::size_t kept = 0) {
  std::optional<std::vector<Event>> failing = fails(sequence);
  if (!failing) return sequence;
  std::vector<Event> events = std::move(*failing);
  const std::size_t removable = events.size() > kept ? events.size() - kept : 0;
  std::size_t run = std::max<std::size_t>(removable / 2, 1);
  for (;;) {
    bool removedAny = false;
    for (std::size_t end = events.size(); end > kept;) {
      const std::size_t begin = end - std::min(run, end - kept);
      std::vector<Event> shorter = events;
      shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(begin),
                    shorter.begin() + static_cast<std::ptrdiff_t>(end));
      if (std::optional<std::vector<Event>> played = fails(shorter)) {
        events = std::move(*played);
        removedAny = true;
        end = std::min(begin, events.size());
      } else {
        end = begin;
      }
    }
    if (run == 1 && !removedAny) return events;
    run = std::max<std::size_t>(run / 2, 1);
  }
}

// Where a run's size comes from: each number from its environment variable, or the default when
// the variable is unset or empty. Sequence i of a run is made from seed first + i.
struct RunSize {
  const char* seedVariable;
  std::uint32_t defaultSeed;
  const char* sequencesVariable;
  std::uint32_t defaultSequences;
};

struct Run {
  RunSize size;
  std::uint32_t firstSeed;
  std::uint32_t sequences;
};

// Reads the run's size from the environment and says it on the test's output under `name`.
inline Run StartRun(const char* name, const RunSize& size) {
  const Run run{size, EnvironmentNumber(size.seedVariable, size.defaultSeed),
                EnvironmentNumber(size.sequencesVariable, size.defaultSequences)};
  std::cout << name << ": " << run.sequences << " sequences from seed " << run.firstSeed << "\n";
  return run;
}

// What a random-play test brings to the run.
template <typename Event, typename Tally>
struct Player {
  // The sequence of a seed.
  std::function<std::vector<Event>(std::uint32_t seed)> make;
  // Plays a sequence from a fresh start and checks after every event; when `log` is given, it
  // gets a line for every event played, saying what the event was and what it must do.
  std::function<Verdict<Event, Tally>(const std::vector<Event>& events,
                                      std::vector<std::string>* log)>
      play;
  // The leading events the shrinker keeps, such as the program's start-up.
  std::size_t kept = 0;
};

// The report of a failing sequence: its seed, how to play it again alone, the failure, and the
// shortest sequence shrunk from it that still fails, with its own failure and an event a line.
template <typename Event, typename Tally>
std::string FailureReport(const Run& run, std::uint32_t seed, const std::vector<Event>& sequence,
                          const std::string& failure, const Player<Event, Tally>& player) {
  const auto fails = [&player](const std::vector<Event>& events) {
    Verdict<Event, Tally> verdict = player.play(events, nullptr);
    return verdict.failure.empty() ? std::nullopt
                                   : std::optional<std::vector<Event>>(std::move(verdict.played));
  };
  const std::vector<Event> shortest = Shrink(sequence, fails, player.kept);
  std::vector<std::string> log;
  const Verdict<Event, Tally> replayed = player.play(shortest, &log);
  std::ostringstream report;
  report << "seed " << seed << " (sequence " << seed - run.firstSeed + 1 << " of " << run.sequences
         << "; rerun with " << run.size.seedVariable << "=" << seed << " "
         << run.size.sequencesVariable << "=1): " << failure
         << "\nshortest sequence that still fails (" << shortest.size() << " of its "
         << sequence.size() << " events): " << replayed.failure;
  for (std::size_t i = 0; i < log.size(); ++i) report << "\n  " << i + 1 << ". " << log[i];
  return report.str();
}

// Makes and plays the run's sequences in the order of their seeds and adds up their tallies. At
// the first sequence that fails, it adds the failure's report to the test, at the test's own
// line, and returns nullopt.
template <typename Event, typename Tally>
std::optional<Tally> PlayEverySeed(const Run& run, const Player<Event, Tally>& player,
                                   std::source_location caller = std::source_location::current()) {
  Tally total;
  for (std::uint32_t i = 0; i < run.sequences; ++i) {
    const std::uint32_t seed = run.firstSeed + i;
    const std::vector<Event> sequence = player.make(seed);
    const Verdict<Event, Tally> verdict = player.play(sequence, nullptr);
    if (!verdict.failure.empty()) {
      ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line()))
          << FailureReport(run, seed, sequence, verdict.failure, player);
      return std::nullopt;
    }
    total.Add(verdict.tally);
  }
  return total;
}

}  // namespace minaseria::random_play
