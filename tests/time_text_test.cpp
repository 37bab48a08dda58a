/*
 * Checks elapsed-time text against literal strings, then against integer arithmetic for each count
 * from -1 to 32767. That sweep builds its expected text with NumberText, so only the literals hold
 * the number format itself.
 */
#include "time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace minaseria {
namespace {

TEST(FormatElapsed, Examples) {
  const struct {
    std::int16_t seconds;
    const char* text;
  } cases[] = {{0, " 0: 0: 0"},    {65, " 0: 1: 5"},   {207, " 0: 3: 27"},  {3599, " 0: 59: 59"},
               {3600, " 1: 0: 0"}, {3725, " 1: 2: 5"}, {32767, " 9: 6: 7"}, {-1, "-1:-1:-1"}};
  for (const auto& c : cases) EXPECT_EQ(FormatElapsed(c.seconds), c.text) << c.seconds;
}

TEST(FormatElapsed, WholeCounterRangeMatchesExactArithmetic) {
  // An int counter, since a std::int16_t could never pass 32767 to end the loop.
  for (int seconds = -1; seconds <= 32767; ++seconds) {
    // Floor division for the quotients, truncating remainders, in exact integer arithmetic.
    const int hours = seconds >= 0 ? seconds / 3600 : -((-seconds + 3599) / 3600);
    // For -1 this gives -(60 / 60) = -1, where plain division would give 0.
    const int totalMinutes = seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
    const int minutes = totalMinutes % 60;
    const int secs = seconds % 60;
    const std::string expected =
        NumberText(hours) + ":" + NumberText(minutes) + ":" + NumberText(secs);
    ASSERT_EQ(FormatElapsed(static_cast<std::int16_t>(seconds)), expected) << seconds;
  }
}

TEST(NumberText, BlankBeforeNonNegativeMinusBeforeNegative) {
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(7), " 7");
  EXPECT_EQ(NumberText(1234567), " 1234567");
  EXPECT_EQ(NumberText(-1), "-1");
  EXPECT_EQ(NumberText(-59), "-59");
  // The magnitude 2147483648 does not fit a 32-bit int, so negating first would overflow.
  EXPECT_EQ(NumberText(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace minaseria
