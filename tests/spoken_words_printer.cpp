// Prints what the program tells a screen reader (play/spoken_names.h), for the tests written in
// other languages, so that they expect the program's own words and never type them again. One
// line a fact, its fields separated by tabs:
//
//   word  NAME  TEXT          words said as they are: "set problem", the message line then
//   form  NAME  TEXT          words said with values, each "{}" standing for one, in order:
//                             "misses"  お手つき {}回
//   cell  INDEX  FORM  TEXT   what cell INDEX (0 to 80) is called: FORM "empty", or "tile" and
//                             "answer" with "{}" for the kanji, or "notes", empty with two
//                             notes, "{}" for each of their kanji
//
// A form is the program's own text for sample values, each value then replaced by "{}", so that
// the tests follow whatever the program says. A new word or form is one more line of Words() or
// Forms(). No name may stand on two lines: the printer refuses such a table (exit status 1).
//
//   spoken_words_printer play MOVE...
//
// plays the moves on the rules from start-up instead and prints what each tells, a line each (an
// empty line where it tells nothing). MOVE is "set" (問題セット), "answer" (解答を見る), "up" or
// "down" (▲ ▼), "tile:N" (a click on palette box N, 9 the indicator) or "cell:N".
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "kanji.h"
#include "puzzle_book.h"
#include "puzzle_game.h"
#include "spoken_names.h"
#include "time_text.h"

namespace minaseria {
namespace {

using Outcome = PuzzleGame::Outcome;

struct Line {
  std::string name;
  std::string text;
};

// A tile whose kanji stands for "{}" in the forms.
constexpr TileImage kSampleTile = TileImage::Tile(1, 0);

// `text` with each of `values`, in order, replaced by "{}"; empty where one is missing.
std::string Form(std::string text, const std::vector<std::string>& values) {
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = value.empty() ? std::string::npos : text.find(value, from);
    if (at == std::string::npos) return {};
    text.replace(at, value.size(), "{}");
    from = at + 2;
  }
  return text;
}

std::string SampleKanji() {
  return std::string(KanjiOf(kSampleTile));
}

// A game of problem 1 as the window plays it: a palette click is a press, then the click.
class Game {
 public:
  Game() : game_([] {}) { game_.StartUp(); }

  void Tick(int seconds) {
    for (int i = 0; i < seconds; ++i) game_.Tick();
  }

  Outcome Move(const std::string& move) {
    if (move == "set") return game_.SetProblem();
    if (move == "answer") return game_.ToggleAnswer();
    if (move == "up") return game_.ProblemUp();
    if (move == "down") return game_.ProblemDown();
    if (move.rfind("tile:", 0) == 0) {
      const int index = std::stoi(move.substr(5));
      game_.PressPaletteTile(index);
      return game_.ClickPaletteTile(index);
    }
    if (move.rfind("cell:", 0) == 0) {
      cell_ = std::stoi(move.substr(5));
      return game_.ClickCell(cell_);
    }
    throw std::invalid_argument("no such move: " + move);
  }

  std::string Told(Outcome outcome) const { return SpokenOutcome(outcome, game_.Screen(), cell_); }
  const ScreenState& Screen() const { return game_.Screen(); }

 private:
  PuzzleGame game_;
  int cell_ = 0;
};

// Problem 1 solved, the clock at a time that nothing else in the words holds: what the
// placement that solves it tells, and the message line.
struct Solved {
  std::string told;
  std::string message;
};
Solved SolvedForms() {
  constexpr int kSampleSeconds = 3723;  // " 1: 2: 3"
  const Problem& problem = *PuzzleBook::Find(1);
  Game game;
  game.Move("set");
  game.Tick(kSampleSeconds);
  Outcome outcome = Outcome::Nothing;
  int last = 0;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (problem.givens[cell] != 0) continue;
    game.Move("tile:" + std::to_string(problem.solution[cell] - 1));
    outcome = game.Move("cell:" + std::to_string(cell));
    last = cell;
  }
  if (outcome != Outcome::Solved) return {};
  const ScreenState& screen = game.Screen();
  const std::string time = FormatElapsed(kSampleSeconds);
  return {Form(game.Told(outcome),
               {CellSpokenName(last, screen.cells[last], screen.overlays[last]), time}),
          Form(screen.message, {time})};
}

// What the tenth miss tells: ten clicks on a given cell.
std::string TenthMissWords() {
  const Problem& problem = *PuzzleBook::Find(1);
  int given = 0;
  while (problem.givens[given] == 0) ++given;
  Game game;
  game.Move("set");
  Outcome outcome = Outcome::Nothing;
  for (int miss = 0; miss < kMissLimit; ++miss)
    outcome = game.Move("cell:" + std::to_string(given));
  return outcome == Outcome::TenthMiss ? game.Told(outcome) : std::string();
}

std::vector<Line> Words() {
  const ScreenState screen = InitialScreen();
  std::vector<Line> words{
      {"set problem", kSetProblemMessage},
      {"tenth miss", TenthMissWords()},
      {"answer shown", SpokenOutcome(Outcome::AnswerShown, screen, 0)},
      {"answer hidden", SpokenOutcome(Outcome::AnswerHidden, screen, 0)},
      {"board", kBoardSpokenName},
      {"palette", kPaletteSpokenName},
      {"cover", kCoverSpokenName},
      {"no tile chosen", IndicatorSpokenName(PictureBox{})},
      {"note action", NoteActionName()},
  };
  // A field or button by its name in the window: "element Text1".
  for (const SpokenElementName& element : kSpokenElementNames) {
    words.push_back({std::string("element ") + element.element, element.name});
  }
  return words;
}

std::vector<Line> Forms() {
  ScreenState screen = InitialScreen();
  screen.missText = "7";
  screen.problemText = "7";
  PictureBox chosen;
  chosen.picture = kSampleTile;
  const Solved solved = SolvedForms();
  // The indicator showing the sample tile, which a note toggles.
  ScreenState noting = InitialScreen();
  noting.palette[kIndicatorIndex] = noting.palette[0];
  return {
      {"note added", Form(SpokenOutcome(Outcome::NoteAdded, noting, 0), {SampleKanji()})},
      {"note removed", Form(SpokenOutcome(Outcome::NoteRemoved, noting, 0), {SampleKanji()})},
      {"misses", Form(SpokenOutcome(Outcome::Missed, screen, 0), {screen.missText})},
      {"problem number",
       Form(SpokenOutcome(Outcome::ProblemNumberStepped, screen, 0), {screen.problemText})},
      {"tile chosen", Form(IndicatorSpokenName(chosen), {SampleKanji()})},
      {"zoom", Form(ZoomSpokenText(1.25), {"125"})},
      // The cell's name, then the time.
      {"solved", solved.told},
      {"solved message", solved.message},
  };
}

// Cell `cell` as it is called empty, with a tile, under the answer, and empty with the notes of
// tiles 1 and 2 (the palette's first two kanji), from which the tests learn how notes are read.
std::vector<Line> CellForms(int cell) {
  const PictureBox hidden{kSystemDefaultColour, BlankImage(), false};
  const PictureBox empty{kEmptyColour, BlankImage()};
  const PictureBox tile{kSystemDefaultColour, kSampleTile};
  const PictureBox answer{kSystemDefaultColour, kSampleTile, true};
  ScreenState noted = InitialScreen();
  noted.cells[cell] = empty;
  noted.overlays[cell] = hidden;
  noted.notes[cell].Add(1);
  noted.notes[cell].Add(2);
  const std::string first(KanjiOf(noted.palette[0].picture));
  const std::string second(KanjiOf(noted.palette[1].picture));
  return {{"empty", CellSpokenName(cell, empty, hidden)},
          {"tile", Form(CellSpokenName(cell, tile, hidden), {SampleKanji()})},
          {"answer", Form(CellSpokenName(cell, empty, answer), {SampleKanji()})},
          {"notes", Form(CellSpokenName(noted, cell), {first, second})}};
}

// False, with the reason printed, where a line is empty or a name stands twice.
bool Print(const char* kind, const std::vector<Line>& lines, std::set<std::string>& names,
           const std::string& prefix = {}) {
  for (const Line& line : lines) {
    if (line.text.empty() || !names.insert(prefix + line.name).second) {
      std::fprintf(stderr, "spoken words: %s %s%s is empty or stands twice\n", kind, prefix.c_str(),
                   line.name.c_str());
      return false;
    }
    std::printf("%s\t%s%s\t%s\n", kind, prefix.c_str(), line.name.c_str(), line.text.c_str());
  }
  return true;
}

int PrintTable() {
  std::set<std::string> names;
  if (!Print("word", Words(), names) || !Print("form", Forms(), names)) return 1;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (!Print("cell", CellForms(cell), names, std::to_string(cell) + "\t")) return 1;
  }
  return 0;
}

int PrintPlay(int count, char** moves) {
  Game game;
  for (int i = 0; i < count; ++i) {
    try {
      std::printf("%s\n", game.Told(game.Move(moves[i])).c_str());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "spoken words: %s\n", error.what());
      return 2;
    }
  }
  return 0;
}

}  // namespace
}  // namespace minaseria

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "play") == 0)
    return minaseria::PrintPlay(argc - 2, argv + 2);
  if (argc == 1) return minaseria::PrintTable();
  std::fprintf(stderr, "usage: %s [play MOVE...]\n", argv[0]);
  return 2;
}
