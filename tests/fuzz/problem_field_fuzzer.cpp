// Feeds arbitrary bytes to the problem number field and checks what the four operations that
// read it do with them. Every input runs each operation on its own fresh game, so one input
// tells the whole story of that text.
//
// Properties, for every input:
// - ReadProblemNumber changes nothing and never beeps; what it accepts is finite, below 10^15
//   in magnitude and agrees with strtod on ASCII texts; plain ASCII integers of up to 15 digits
//   are always accepted, and a text with any other ASCII character is always refused.
// - ProblemUp, ProblemDown and SetProblem on a refused text beep exactly once and leave the
//   whole screen as it was.
// - On an accepted text they do not beep. Up and Down write a plain decimal text (digits, an
//   optional "-" and ".", nothing else) that reads back as x + 1 / x - 1 rounded to 15
//   significant digits, or as "100" / "1" at the ends; SetProblem resets the attempt and
//   changes the board exactly when the number is 1 or 2.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "problem_number.h"
#include "puzzle_book.h"
#include "puzzle_game.h"

namespace minaseria {
namespace {

std::string_view currentInput;

std::string Escaped(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

[[noreturn]] void Fail(const char* property, const std::string& detail) {
  std::fprintf(stderr, "\nproblem field property broken: %s\n  input \"%s\"\n  %s\n", property,
               Escaped(currentInput).c_str(), detail.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

void Check(bool holds, const char* property, const std::string& detail = {}) {
  if (!holds) Fail(property, detail);
}

// A fresh game after start-up, counting its beeps, with `text` typed into the problem field.
struct Fixture {
  int beeps = 0;
  PuzzleGame game{[this] { ++beeps; }};

  explicit Fixture(std::string_view text) {
    game.StartUp();
    game.EditField(PuzzleGame::TextField::Problem, std::string(text));
  }
};

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimmedAscii(std::string_view text) {
  while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// An ASCII character that can have no part in a number, even after full-width folding.
bool HasForeignAscii(std::string_view text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || IsAsciiDigit(c) || IsAsciiBlank(c)) continue;
    if (c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') continue;
    return true;
  }
  return false;
}

// [blanks] [sign] 1-15 digits [blanks], read digit by digit; nullopt for any other text.
std::optional<double> PlainAsciiInteger(std::string_view text) {
  std::string_view body = TrimmedAscii(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty() || body.size() > 15) return std::nullopt;
  std::int64_t value = 0;
  for (char c : body) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return static_cast<double>(negative ? -value : value);
}

void CheckRead(std::string_view text, std::optional<double> read) {
  if (HasForeignAscii(text)) Check(!read, "a text with a foreign ASCII character is refused");
  if (const std::optional<double> integer = PlainAsciiInteger(text)) {
    Check(read && *read == *integer, "a plain integer of up to 15 digits reads as itself");
  }
  if (!read) return;
  Check(std::isfinite(*read) && std::fabs(*read) < 1e15, "an accepted number is below 10^15");
  if (IsAscii(text)) {
    const std::string trimmed(TrimmedAscii(text));
    char* end = nullptr;
    const double expected = std::strtod(trimmed.c_str(), &end);
    Check(end == trimmed.c_str() + trimmed.size(), "strtod reads the whole accepted text");
    Check(expected == *read, "the number read agrees with strtod",
          "strtod " + std::to_string(expected) + ", read " + std::to_string(*read));
  }
}

// "0", "-12", "3.25", "0.001": no blank, no exponent, no plus, no leading zero, no "-0", and
// a fraction (when there is one) that does not end in 0.
bool IsPlainDecimal(std::string_view text) {
  std::string_view body = text;
  const bool negative = !body.empty() && body.front() == '-';
  if (negative) body.remove_prefix(1);
  const std::size_t point = body.find('.');
  const std::string_view integer = body.substr(0, point);
  if (integer.empty()) return false;
  for (char c : integer) {
    if (!IsAsciiDigit(c)) return false;
  }
  if (integer.size() > 1 && integer.front() == '0') return false;
  if (point != std::string_view::npos) {
    const std::string_view fraction = body.substr(point + 1);
    if (fraction.empty() || fraction.back() == '0') return false;
    for (char c : fraction) {
      if (!IsAsciiDigit(c)) return false;
    }
  } else if (negative && integer == "0") {
    return false;
  }
  return true;
}

// What a text holding `value` to 15 significant digits reads as, found through printf's own
// rounding rather than the program's.
double RoundedToFifteenDigits(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  return std::strtod(buffer, nullptr);
}

void CheckNumberText(const std::string& written, double promised, const char* operation) {
  const std::string detail = std::string(operation) + " wrote \"" + Escaped(written) + "\"";
  Check(IsPlainDecimal(written), "the field holds a plain decimal text", detail);
  const std::optional<double> readBack = ParseProblemNumber(written);
  Check(readBack.has_value(), "the written text reads back as a number", detail);
  if (promised == std::floor(promised)) {
    Check(written.find('.') == std::string::npos, "an integral result is written as digits",
          detail);
    Check(*readBack == promised, "the written integer is the promised one", detail);
  } else {
    Check(*readBack == RoundedToFifteenDigits(promised),
          "the written number is the promised one to 15 significant digits", detail);
  }
}

void CheckRefused(const Fixture& fixture, const ScreenState& before, PuzzleGame::Outcome outcome) {
  Check(fixture.beeps == 1, "a refused text beeps exactly once");
  Check(fixture.game.Screen() == before, "a refused text changes nothing on the screen");
  Check(outcome == PuzzleGame::Outcome::Nothing, "a refused text tells of nothing done");
}

using Operation = PuzzleGame::Outcome (PuzzleGame::*)();

void CheckStep(std::string_view text, std::optional<double> read, Operation operation,
               const char* name, double (*promise)(double)) {
  Fixture fixture(text);
  const ScreenState before = fixture.game.Screen();
  const PuzzleGame::Outcome outcome = (fixture.game.*operation)();
  if (!read) return CheckRefused(fixture, before, outcome);
  Check(fixture.beeps == 0, "an accepted text does not beep", name);
  Check(outcome == PuzzleGame::Outcome::ProblemNumberStepped, "a step tells of the step", name);
  ScreenState expected = before;
  expected.problemText = fixture.game.Screen().problemText;
  Check(fixture.game.Screen() == expected, "a step changes only the problem field", name);
  CheckNumberText(fixture.game.Screen().problemText, promise(*read), name);
}

double UpPromise(double x) {
  return x >= 100 ? 100 : x + 1;
}
double DownPromise(double x) {
  return x <= 1 ? 1 : x - 1;
}

bool SameBoard(const ScreenState& a, const ScreenState& b) {
  for (int i = 0; i < kPaletteTileCount; ++i) {
    if (a.palette[i].picture != b.palette[i].picture) return false;
  }
  return a.cells == b.cells && a.overlays == b.overlays && a.verticalLines == b.verticalLines &&
         a.horizontalLines == b.horizontalLines;
}

void CheckBoardHolds(const ScreenState& screen, const Problem& problem) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const TileNumber given = problem.givens[cell];
    const Colour expected = given != 0 ? kPaletteColours[given - 1] : kEmptyColour;
    Check(screen.cells[cell].colour == expected, "the board shows the problem's givens");
    Check(screen.overlays[cell].colour == kPaletteColours[problem.solution[cell] - 1],
          "the overlays hold the problem's solution");
  }
}

void CheckSetProblem(std::string_view text, std::optional<double> read) {
  Fixture fixture(text);
  const ScreenState before = fixture.game.Screen();
  const PuzzleGame::Outcome outcome = fixture.game.SetProblem();
  if (!read) return CheckRefused(fixture, before, outcome);
  const ScreenState& after = fixture.game.Screen();
  Check(fixture.beeps == 0, "an accepted problem number does not beep");
  Check(outcome == PuzzleGame::Outcome::ProblemSet, "any accepted number tells of a problem set");
  Check(after.problemText == before.problemText, "setting a problem leaves the field alone");
  Check(after.missText == "0" && after.message == kSetProblemMessage &&
            after.timeText == " 0: 0: 0" && after.timerInterval == kClockInterval &&
            after.timerStarts == before.timerStarts + 1,
        "setting any number resets the attempt and starts the clock");
  Check(fixture.game.MissCount() == 0 && fixture.game.ElapsedSeconds() == 0,
        "setting any number zeroes the counters");
  const bool bookProblem = *read == 1 || *read == 2;
  Check(SameBoard(before, after) != bookProblem, "the board changes exactly for 1 and 2",
        "number " + std::to_string(*read));
  if (bookProblem) CheckBoardHolds(after, *PuzzleBook::Find(*read));
  for (int i = 0; i < kPaletteBoxCount; ++i) {
    Check(after.palette[i].colour == before.palette[i].colour, "palette colours never change");
  }
  Check(after.palette[kIndicatorIndex] == before.palette[kIndicatorIndex],
        "setting a problem leaves the indicator alone");
}

void CheckReadProblemNumber(std::string_view text, std::optional<double> read) {
  Fixture fixture(text);
  const ScreenState before = fixture.game.Screen();
  Check(fixture.game.ReadProblemNumber() == read, "reading the field gives the same each time");
  Check(fixture.beeps == 0 && fixture.game.Screen() == before, "reading the field is silent");
}

}  // namespace
}  // namespace minaseria

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace minaseria;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  currentInput = text;
  const std::optional<double> read = Fixture(text).game.ReadProblemNumber();
  CheckRead(text, read);
  CheckReadProblemNumber(text, read);
  CheckStep(text, read, &PuzzleGame::ProblemUp, "ProblemUp", UpPromise);
  CheckStep(text, read, &PuzzleGame::ProblemDown, "ProblemDown", DownPromise);
  CheckSetProblem(text, read);
  return 0;
}
