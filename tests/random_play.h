#pragma once

// What the random-play tests share: the random numbers their sequences are made of, the run of
// seeds that the environment sets, and the shrinking and report of a sequence that fails. Each
// test brings its own events, its own way of making a sequence from a seed and its own player,
// which plays a sequence from a fresh start and checks what must hold after every event.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <source_location>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "environment_number.h"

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
