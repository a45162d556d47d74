#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/shortest_digits.hpp"
#include "tests/support/sanitizers.hpp"

namespace tarvik {
namespace {

// The exact algorithm is slow under the sanitizers; the plain build checks
// the full count.
constexpr int kRandomCount = testing::kSanitizedBuild ? 100'000 : 1'000'000;

std::string describe(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  std::string text = "bits 0x";
  for (int shift = 60; shift >= 0; shift -= 4) text += "0123456789abcdef"[(bits >> shift) & 0xF];
  return text;
}

bool sameDigits(double x) {
  const DecimalDigits fast = shortestDigits(x);
  const DecimalDigits exact = shortestDigitsExact(x);
  if (fast.count != exact.count || fast.exponent != exact.exponent) return false;
  for (int i = 0; i < fast.count; ++i) {
    if (fast.digits[i] != exact.digits[i]) return false;
  }
  return true;
}

double fromParts(std::uint64_t biasedExponent, std::uint64_t fraction) {
  return std::bit_cast<double>((biasedExponent << 52) | (fraction & ((std::uint64_t{1} << 52) - 1)));
}

// Checks a batch and reports only the first few mismatches, so a broken fast
// path does not flood the log.
void expectAllSame(const std::vector<double>& values) {
  int failures = 0;
  for (double x : values) {
    if (!sameDigits(x) && ++failures <= 5) ADD_FAILURE() << describe(x) << " value " << x;
  }
  EXPECT_EQ(failures, 0);
}

TEST(ShortestDigitsFast, AgreesWithExactOnSpecialValues) {
  std::vector<double> values = {
      1.0, 0.1, 12.5, 0.05, 0.1 + 0.2, 9007199254740992.0, 1e23, 3092535278770144256.0, 2152548015248394.25,
      2.0625, 2.0635, 0.0025, 0.0015, 0.0005, 0.9995, 123456.7895, 1.5, 1e-10, 0.5, 2.5, 0.0625, 0.0375,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), 61.0 / 60.0, 4294967295.0 / 60.0,
  };
  // Every power of two (uneven gaps) and its neighbours, across all exponents.
  for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
    values.push_back(fromParts(exponent, 0));
    values.push_back(fromParts(exponent, 1));
    values.push_back(fromParts(exponent, (std::uint64_t{1} << 52) - 1));
  }
  // The report's time stamps: seconds within a minute for the first hours.
  for (std::uint32_t frame = 0; frame < 3 * 216000; frame += 7) {
    const double t = frame / 60.0;
    const double s = t - 60.0 * std::floor(t / 60.0);
    if (s > 0) values.push_back(s);
  }
  for (std::uint32_t frame = 0xFFFFFFFF; frame > 0xFFFFFFFF - 200000; --frame) {
    const double t = frame / 60.0;
    values.push_back(t - 60.0 * std::floor(t / 60.0));
  }
  expectAllSame(values);
}

TEST(ShortestDigitsFast, AgreesWithExactOnRandomDoubles) {
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<std::uint64_t> anyFraction;
  std::vector<double> values;
  values.reserve(kRandomCount);

  // Uniform over all bit patterns of positive finite doubles, subnormals
  // included.
  std::uniform_int_distribution<std::uint64_t> anyExponent(0, 2046);
  for (int i = 0; i < kRandomCount / 2; ++i) values.push_back(fromParts(anyExponent(random), anyFraction(random)));
  expectAllSame(values);

  // Where the machine-integer path runs, and just outside it.
  values.clear();
  std::uniform_int_distribution<std::uint64_t> fastExponent(1075 - 115, 1075 + 60);
  for (int i = 0; i < 2 * kRandomCount; ++i) values.push_back(fromParts(fastExponent(random), anyFraction(random)));
  expectAllSame(values);

  // Short decimals, as coordinates in a replay usually are.
  values.clear();
  std::uniform_int_distribution<std::int64_t> thousandths(1, 2'000'000'000);
  for (int i = 0; i < kRandomCount; ++i) values.push_back(static_cast<double>(thousandths(random)) / 1000.0);
  expectAllSame(values);
}

}  // namespace
}  // namespace tarvik
