#include "report/fixed_digits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>
#include <limits>
#include <string>

#include "tests/support/sanitizers.hpp"

namespace tarvik {
namespace {

std::string fixedDigits(double x, int decimals) {
  std::string text;
  appendFixedDigits(text, x, decimals);
  return text;
}

struct FixedRow {
  double value;
  std::string text;
};

TEST(FixedDigits, RoundsTheShortestDigitsHalfToEven) {
  const double max = std::numeric_limits<double>::max();
  const FixedRow rows[] = {
      // Rounding works on the shortest decimal form, not on the binary value.
      {2.0625, "2.062"},
      {2.0635, "2.064"},
      {0.0025, "0.002"},
      {0.0015, "0.002"},
      {0.0005, "0.000"},
      {0.9995, "1.000"},
      {123456.7895, "123456.790"},
      {1.5, "1.500"},
      {1e-10, "0.000"},
      {0.0, "0.000"},
      {0.5, "0.500"},
      {2.5, "2.500"},
      {0.0625, "0.062"},
      {0.0375, "0.038"},
      {9.9996, "10.000"},
      {999.9999, "1000.000"},
      {0.00051, "0.001"},
      {5e-324, "0.000"},
      // Three decimals need no rounding when the digits end before them.
      {83.46, "83.460"},
      {61.0 / 60.0, "1.017"},
      {1e23, "99999999999999990000000.000"},
      {max, "17976931348623157" + std::string(292, '0') + ".000"},
      {-0.0, "-0.000"},
      {-0.0001, "-0.000"},
      {-2.25, "-2.250"},
      {std::nan(""), "NaN"},
      {-std::nan(""), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const FixedRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(fixedDigits(row.value, 3), row.text);
  }
}

TEST(FixedDigits, OtherDecimalCounts) {
  EXPECT_EQ(fixedDigits(2.5, 0), "2.");
  EXPECT_EQ(fixedDigits(3.5, 0), "4.");
  EXPECT_EQ(fixedDigits(0.5, 0), "0.");
  EXPECT_EQ(fixedDigits(0.1, 6), "0.100000");
  EXPECT_EQ(fixedDigits(1e-5, 6), "0.000010");
}

// The plain build checks the full count.
constexpr int kRandomCount = testing::kSanitizedBuild ? 100'000 : 1'000'000;

std::string fromShortest(double x, int decimals) {
  std::string text;
  appendFixedDigitsFromShortest(text, x, decimals);
  return text;
}

void expectShortcutAgrees(const std::vector<double>& values) {
  int failures = 0;
  for (double x : values) {
    for (int decimals = 0; decimals <= 3; ++decimals) {
      const std::string fast = fixedDigits(x, decimals);
      const std::string reference = fromShortest(x, decimals);
      if (fast != reference && ++failures <= 5) {
        ADD_FAILURE() << "bits " << std::bit_cast<std::uint64_t>(x) << " decimals " << decimals << ": " << fast
                      << " vs " << reference;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(FixedDigits, ShortcutAgreesWithTheShortestDigits) {
  std::mt19937_64 random(7);
  std::vector<double> values;
  // Any significand, binary exponents in and around the shortcut's range.
  std::uniform_int_distribution<std::uint64_t> fraction(0, (std::uint64_t{1} << 52) - 1);
  std::uniform_int_distribution<std::uint64_t> exponent(1075 - 70, 1075 + 5);
  for (int i = 0; i < kRandomCount; ++i) {
    values.push_back(std::bit_cast<double>((exponent(random) << 52) | fraction(random)));
  }
  // Near the rounding boundaries, where the shortcut must step aside.
  std::uniform_int_distribution<std::int64_t> thousandths(0, 100'000'000);
  std::uniform_int_distribution<int> steps(-4, 4);
  for (int i = 0; i < kRandomCount; ++i) {
    double x = (static_cast<double>(thousandths(random)) + 0.5) / 1000.0;
    for (int step = steps(random); step != 0; step += step < 0 ? 1 : -1) {
      x = std::nextafter(x, step < 0 ? 0.0 : 1e300);
    }
    values.push_back(x);
  }
  // Seconds of the time stamps.
  for (std::uint32_t frame = 0; frame < static_cast<std::uint32_t>(kRandomCount); ++frame) {
    const double t = frame / 60.0;
    values.push_back(t - 60.0 * std::floor(t / 60.0));
  }
  expectShortcutAgrees(values);
}

struct RoundRow {
  int zeros;  // before the digits, as for a number below 0.1
  const char* digits;
  int count;
  int carry;
  const char* kept;
};

TEST(RoundDigits, CutsWithCarryAndTiesToEven) {
  const RoundRow rows[] = {
      {0, "123", 5, 0, "12300"},  // too few digits: zeros, no rounding
      {0, "1234", 3, 0, "123"},
      {0, "1236", 3, 0, "124"},
      {0, "1225", 3, 0, "122"},   // tie, even last digit stays
      {0, "1235", 3, 0, "124"},   // tie, odd last digit goes up
      {0, "12251", 3, 0, "123"},  // more than half
      {0, "12250", 3, 0, "122"},  // trailing zeros keep it a tie
      {0, "9995", 3, 1, "1000"},
      {0, "999", 2, 1, "100"},
      {0, "5", 0, 0, ""},         // no kept digit counts as even
      {0, "6", 0, 1, "1"},
      {3, "5", 3, 0, "000"},
      {2, "15", 3, 0, "002"},
      {2, "5", 1, 0, "0"},        // the first dropped digit is a window zero
      {1, "95", 2, 0, "10"},
  };
  for (const RoundRow& row : rows) {
    SCOPED_TRACE(std::string(static_cast<std::size_t>(row.zeros), '0') + row.digits + " to " +
                 std::to_string(row.count));
    std::vector<std::uint8_t> values;
    for (const char* c = row.digits; *c != '\0'; ++c) values.push_back(static_cast<std::uint8_t>(*c - '0'));
    const DigitSequence digits{row.zeros, values.data(), static_cast<int>(values.size())};
    std::string kept(static_cast<std::size_t>(row.count) + 1, '?');
    const int carry = roundDigits(digits, row.count, kept.data());
    EXPECT_EQ(carry, row.carry);
    EXPECT_EQ(kept.substr(0, static_cast<std::size_t>(row.count + carry)), row.kept);
  }
}

}  // namespace
}  // namespace tarvik
