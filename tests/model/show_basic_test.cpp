#include "model/show_basic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tarvik::show_detail {
namespace {

std::string doubleForm(int level, double value) {
  std::string out;
  showsDouble(level, value, out);
  return out;
}

std::string signedForm(int level, std::int32_t value) {
  std::string out;
  showsSigned(level, value, out);
  return out;
}

TEST(ShowDouble, WritesFixedOrExponentNotation) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Row {
    double value;
    const char* expected;
  };
  const Row rows[] = {
      {std::nan(""), "NaN"},
      {-std::nan(""), "NaN"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {1.0, "1.0"},
      {12.5, "12.5"},
      {100.0, "100.0"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {1234567.0, "1234567.0"},
      {9999999.5, "9999999.5"},
      {1e7, "1.0e7"},
      {0.05, "5.0e-2"},
      {0.01, "1.0e-2"},
      {-0.001, "-1.0e-3"},
      {123456789.0, "1.23456789e8"},
      {0.1 + 0.2, "0.30000000000000004"},
      {9007199254740992.0, "9.007199254740992e15"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
      {std::numeric_limits<double>::denorm_min(), "5.0e-324"},
      // Decimals on an end of the rounding interval are not taken.
      {3092535278770144256.0, "3.0925352787701443e18"},
      // A tie in the last digit rounds up.
      {2152548015248394.25, "2.1525480152483943e15"},
      {-61.25, "-61.25"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(doubleForm(0, row.value), row.expected);
  }
}

TEST(ShowDouble, EnclosesNegativesAboveLevelSix) {
  EXPECT_EQ(doubleForm(6, -1.5), "-1.5");
  EXPECT_EQ(doubleForm(7, -1.5), "(-1.5)");
  EXPECT_EQ(doubleForm(11, -0.0), "(-0.0)");
  EXPECT_EQ(doubleForm(11, -std::numeric_limits<double>::infinity()), "(-Infinity)");
  EXPECT_EQ(doubleForm(11, 1.5), "1.5");
  EXPECT_EQ(doubleForm(11, -std::nan("")), "NaN");
}

TEST(ShowIntegers, WritesDecimalDigits) {
  EXPECT_EQ(signedForm(0, -1), "-1");
  EXPECT_EQ(signedForm(0, INT32_MIN), "-2147483648");
  EXPECT_EQ(signedForm(7, -1), "(-1)");
  EXPECT_EQ(signedForm(11, 5), "5");
  std::string out;
  showsUnsigned(4294967295u, out);
  out += ' ';
  showsUnsigned(0, out);
  EXPECT_EQ(out, "4294967295 0");
}

}  // namespace
}  // namespace tarvik::show_detail
