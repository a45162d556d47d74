#include "model/uint128.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace tarvik {
namespace {

constexpr std::uint64_t kMax = ~std::uint64_t{0};

TEST(UInt128, FullProductOfTwoWords) {
  struct Row {
    std::uint64_t a, b, high, low;
  };
  const Row rows[] = {
      {0, kMax, 0, 0},
      {kMax, 1, 0, kMax},
      {kMax, kMax, kMax - 1, 1},                       // (2^64 - 1)^2 = 2^128 - 2^65 + 1
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, 1, 0},
      {0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFE00000001},  // carries between the halves
      {0x123456789ABCDEF0, 0x0FEDCBA987654321, 0x0121FA00AD77D742, 0x2236D88FE5618CF0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.a << " * " << row.b);
    const Product128 product = multiplyWide(row.a, row.b);
    EXPECT_EQ(product.high, row.high);
    EXPECT_EQ(product.low, row.low);
  }
}

// Carries and borrows cross the two words; products keep the low 128 bits.
TEST(UInt128, ArithmeticAcrossTheWords) {
  const UInt128 twoTo64 = UInt128(1) << 64;
  EXPECT_EQ(UInt128(kMax) + UInt128(1), twoTo64);
  EXPECT_EQ(twoTo64 - UInt128(1), UInt128(kMax));
  EXPECT_EQ(UInt128(kMax) * std::uint32_t{10}, (UInt128(9) << 64) + UInt128(kMax - 9));
  EXPECT_EQ((twoTo64 + UInt128(3)) * (twoTo64 + UInt128(5)), (UInt128(8) << 64) + UInt128(15));
  EXPECT_EQ((UInt128(1) << 127) + (UInt128(1) << 127), UInt128(0));
  EXPECT_EQ(static_cast<std::uint64_t>((UInt128(7) << 70) + UInt128(42)), 42U);
  EXPECT_LT(UInt128(kMax), twoTo64);
  EXPECT_GT(twoTo64 + UInt128(1), twoTo64);
  EXPECT_LE(twoTo64, twoTo64);
  EXPECT_GE(UInt128(1) << 100, UInt128(kMax));
}

}  // namespace
}  // namespace tarvik
