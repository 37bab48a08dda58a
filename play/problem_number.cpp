/*
 * Turns typed text into a double, and a double back into plain digits. Reading is a chain in which
 * each step relies on the one before: the bytes are decoded as UTF-8 and folded to ASCII, blanks
 * are trimmed, the grammar is checked, and only then does the library convert. A failure at one
 * step ends the reading with nullopt. Writing shares no state with reading.
 */
#include "problem_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace minaseria {
namespace {

// Exclusive bound: 999999999999999 is read, 1e15 is refused.
constexpr double kLargestMagnitude = 1e15;

// One UTF-8 sequence at `pos`, or nullopt when the bytes are not well-formed UTF-8.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  // The caller guarantees pos < text.size(); pos moves only when a sequence is accepted.
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // Checked before the loop, which would otherwise read past the end when a sequence is cut short.
  if (text.size() - pos < static_cast<std::size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // The minimum refuses overlong forms: C0 AF would decode to 0x2F, which is below 0x80.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  pos += length;
  return code;
}

// The ASCII character a number may contain for `code`, '\0' for anything else.
char NumberCharacter(char32_t code) {
  // ASCII letters pass here and are left to the grammar check; a NUL byte comes out as '\0', so
  // ToAscii refuses it.
  if (code < 0x80) return static_cast<char>(code);
  if (code >= U'０' && code <= U'９') return static_cast<char>('0' + (code - U'０'));
  switch (code) {
    case U'　':
      return ' ';
    case U'＋':
      return '+';
    case U'－':
      return '-';
    case U'．':
      return '.';
    case U'ｅ':
      return 'e';
    case U'Ｅ':
      return 'E';
    default:
      return '\0';
  }
}

std::optional<std::string> ToAscii(std::string_view text) {
  std::string ascii;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<char32_t> code = DecodeUtf8(text, pos);
    if (!code) return std::nullopt;
    const char c = NumberCharacter(*code);
    if (c == '\0') return std::nullopt;
    ascii.push_back(c);
  }
  return ascii;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The result points into the argument's characters, so the string behind them must outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// [sign] (digits [. digits] | . digits) [(e|E) [sign] digits], and nothing else.
bool IsOrdinaryNumber(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const std::size_t integerEnd = SkipDigits(text, pos);
  std::size_t mantissaDigits = integerEnd - pos;
  pos = integerEnd;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, pos + 1);
    mantissaDigits += fractionEnd - (pos + 1);
    pos = fractionEnd;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
  if (mantissaDigits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponentEnd = SkipDigits(text, pos);
    if (exponentEnd == pos) return false;
    pos = exponentEnd;
  }
  return pos == text.size();
}

}  // namespace

std::optional<double> ParseProblemNumber(std::string_view text) {
  const std::optional<std::string> ascii = ToAscii(text);
  if (!ascii) return std::nullopt;
  std::string_view number = TrimBlanks(*ascii);
  // Keeps out words that from_chars would accept, such as "inf" and "nan". Empty text fails as
  // well, which makes front() below valid.
  if (!IsOrdinaryNumber(number)) return std::nullopt;
  const bool negative = number.front() == '-';
  // from_chars takes no leading '+', so the sign is removed here and a minus is applied at the
  // end.
  if (number.front() == '+' || negative) number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // 1e400 passes the grammar but does not fit a double; from_chars reports that as an error.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (!std::isfinite(value) || std::fabs(value) >= kLargestMagnitude) return std::nullopt;
  return negative ? -value : value;
}

std::string DecimalText(double value) {
  // Negative zero compares equal to 0, so it never prints as "-0".
  if (value == 0) return "0";
  char buffer[64];
  if (value == std::floor(value) && std::fabs(value) < 1e16) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
  }
  // Round to 15 significant digits, then write them out without an exponent.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view scientific(buffer, result.ptr - buffer);
  const std::size_t ePos = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, ePos)) {
    if (c != '.') digits.push_back(c);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The copy supplies the terminating null that a view lacks; atoi reads "+02" as 2 and "-03" as
  // -3.
  const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
  const int digitCount = static_cast<int>(digits.size());

  std::string text = value < 0 ? "-" : "";
  // Rounding can remove the fraction: 99.99999999999999 becomes digits "1" with exponent 2, and
  // two zeros make "100".
  if (exponent >= digitCount - 1) {
    text += digits + std::string(exponent - (digitCount - 1), '0');
  } else if (exponent >= 0) {
    // 2.5 has digits "25" and exponent 0, so one digit goes before the point.
    text += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  } else {
    // 0.001 has digits "1" and exponent -3, so two zeros follow the point.
    text += "0." + std::string(-exponent - 1, '0') + digits;
  }
  return text;
}

}  // namespace minaseria
