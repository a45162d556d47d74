#include "model/shortest_digits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarvik {
namespace {

std::string digitText(const DecimalDigits& d) {
  std::string text;
  for (int i = 0; i < d.count; ++i) text += static_cast<char>('0' + d.digits[i]);
  return text;
}

struct DigitsRow {
  double value;
  const char* digits;
  int exponent;
};

TEST(ShortestDigits, MatchesKnownValues) {
  const DigitsRow rows[] = {
      {1.0, "1", 1},
      {0.1, "1", 0},
      {12.5, "125", 2},
      {0.05, "5", -1},
      {0.1 + 0.2, "30000000000000004", 0},
      {9007199254740992.0, "9007199254740992", 16},
      {std::numeric_limits<double>::max(), "17976931348623157", 309},
      {std::numeric_limits<double>::denorm_min(), "5", -323},
      // The interval's ends never count as inside it.
      {1e23, "9999999999999999", 23},
      {3092535278770144256.0, "30925352787701443", 19},
      // A tie in the last digit rounds up.
      {2152548015248394.25, "21525480152483943", 16},
      {2.0625, "20625", 1},
      {123456.7895, "1234567895", 6},
      {1e-10, "1", -9},
      {5e-324 * 3, "15", -322},
  };
  for (const DigitsRow& row : rows) {
    SCOPED_TRACE(row.digits);
    const DecimalDigits d = shortestDigits(row.value);
    EXPECT_EQ(digitText(d), row.digits);
    EXPECT_EQ(d.exponent, row.exponent);
  }
}

}  // namespace
}  // namespace tarvik
