/*
 * Pins down two conversions: ParseProblemNumber turns text into a double or an empty optional, and
 * DecimalText turns a double into digits without an exponent. Tables of cases fix what is accepted
 * and refused, the next tests fix the written form, and the last one feeds DecimalText's output
 * back into the parser.
 */
#include "problem_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace minaseria {
namespace {

TEST(ParseProblemNumber, OrdinaryNumbers) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1", 1},
      {"2", 2},
      {"100", 100},
      {"0", 0},
      {"-3", -3},
      {"+4", 4},
      {"1.5", 1.5},
      {"1.", 1},
      {".5", 0.5},
      {"2.0", 2},
      {"1e2", 100},
      {"1E+2", 100},
      {"25e-1", 2.5},
      {" 2 ", 2},
      {"\t7\t", 7},
      {"　3　", 3},
      {"２", 2},
      {"－３", -3},
      {"１．５", 1.5},
      {"＋１０", 10},
      {"１ｅ２", 100},
      {"１Ｅ２", 100},
      {"0001", 1},
      {"999999999999999", 999999999999999.0},
      {"-999999999999999", -999999999999999.0},
      {"1.0000001", 1.0000001},
  };
  for (const auto& c : cases) {
    const std::optional<double> value = ParseProblemNumber(c.text);
    // ASSERT leaves the test on an empty optional, so the dereference below never sees one.
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
}

TEST(ParseProblemNumber, EverythingElseIsNotANumber) {
  for (const char* text :
       {"", " ", "　", "abc", "1a", "a1", "1,5", "inf", "-inf", "nan", "infinity", "0x10", "1e400",
        "1e20", "1e15", "1000000000000000", "-1e15", "+", "-", ".", "+.", "1e", "1e+", "e5", "1 2",
        "1..2", "--1", "+-1", "１，５", "一", "1\n", "\xff", "\xe3\x80", "\xc0\xb1",
        // Four-byte sequences: a well-formed one that is no digit, one past U+10FFFF, an
        // overlong "1", and a truncated one.
        "\xf0\x9f\x98\x80", "\xf4\x90\x80\x80", "\xf0\x80\x80\xb1", "1\xf0\x9f\x98"}) {
    // The quotes make empty and blank texts visible in a failure message.
    EXPECT_FALSE(ParseProblemNumber(text).has_value()) << '"' << text << '"';
  }
  // The explicit length keeps the NUL; as a C string this would end after "1", which is a number.
  EXPECT_FALSE(ParseProblemNumber(std::string("1\0", 2)).has_value());
}

TEST(DecimalText, IntegralValuesArePlainDigits) {
  EXPECT_EQ(DecimalText(2), "2");
  EXPECT_EQ(DecimalText(100), "100");
  EXPECT_EQ(DecimalText(-2), "-2");
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-0.0), "0");
  EXPECT_EQ(DecimalText(1e15), "1000000000000000");
  EXPECT_EQ(DecimalText(-999999999999998.0), "-999999999999998");
  // Beyond what a double holds exactly: still digits, never an exponent.
  EXPECT_EQ(DecimalText(1e20), "100000000000000000000");
  EXPECT_EQ(DecimalText(-2.5e16), "-25000000000000000");
}

TEST(DecimalText, OtherValuesHaveUpToFifteenSignificantDigits) {
  EXPECT_EQ(DecimalText(2.5), "2.5");
  EXPECT_EQ(DecimalText(-0.5), "-0.5");
  EXPECT_EQ(DecimalText(0.001), "0.001");
  EXPECT_EQ(DecimalText(1.1 + 1), "2.1");
  EXPECT_EQ(DecimalText(1e-20 + 1), "1");
  // The sum is the double 0.30000000000000004; rounding to fifteen digits drops the trailing 4.
  EXPECT_EQ(DecimalText(0.1 + 0.2), "0.3");
  EXPECT_EQ(DecimalText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(DecimalText(123456789012.345), "123456789012.345");
  EXPECT_EQ(DecimalText(1.5e-7), "0.00000015");
  // This literal is already the double 1, unlike the one below with -0.99999999999999989, which is
  // the neighbour of -1.
  EXPECT_EQ(DecimalText(0.99999999999999999), "1");
}

TEST(DecimalText, RoundingToFifteenDigitsCanCarryIntoAWholeNumber) {
  // Not integral, but the fifteen-digit rounding is: written as plain digits, no point.
  EXPECT_EQ(DecimalText(100.99999999999997), "101");
  // Sixteen nines round up through every digit, so the result gains a place: 14 integer digits
  // become 15.
  EXPECT_EQ(DecimalText(99999999999999.99), "100000000000000");
  EXPECT_EQ(DecimalText(-0.99999999999999989), "-1");
  EXPECT_EQ(DecimalText(123456789012345.6), "123456789012346");
}

TEST(DecimalText, ReadsBackAsTheSameNumberWhereFifteenDigitsSuffice) {
  for (double value : {2.5, -3.25, 0.001, 99.75, 123456.789, 1.5e-7}) {
    // An empty optional never equals a double, so refused text fails here too.
    EXPECT_EQ(ParseProblemNumber(DecimalText(value)), value) << value;
  }
}

}  // namespace
}  // namespace minaseria
