#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace minaseria {

// Reads the problem field: optional blanks (ASCII or the full-width "　") around an optional
// sign, digits with an optional point and fraction, and an optional exponent. Full-width
// digits, signs, point and "ｅ", as a Japanese input method types them, count as their ASCII
// forms. Anything else, and any value that is not finite or reaches 10^15 (where plain digits
// would stop being exact), is not a number.
std::optional<double> ParseProblemNumber(std::string_view text);

// An integral value as plain digits ("-3", "100"); any other value in plain decimal notation
// with up to 15 significant digits ("2.5", "0.001").
std::string DecimalText(double value);

}  // namespace minaseria
