#pragma once

#include <cstdint>

namespace tarvik {

// The full product of two 64-bit words, from four 32-bit products: standard
// C++ has no wider integer to hold it.
struct Product128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

constexpr Product128 multiplyWide(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFU;
  const std::uint64_t a0 = a & kLow32;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & kLow32;
  const std::uint64_t b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
  return {a1 * b1 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// An unsigned 128-bit integer with the few operations the digit generation
// uses; like the built-in unsigned types, results wrap modulo 2^128.
class UInt128 {
 public:
  constexpr UInt128() = default;
  constexpr UInt128(std::uint64_t value) : low_(value) {}  // NOLINT: widens as the built-in types do

  constexpr explicit operator std::uint64_t() const { return low_; }

  friend constexpr bool operator==(UInt128 a, UInt128 b) { return a.high_ == b.high_ && a.low_ == b.low_; }
  friend constexpr bool operator<(UInt128 a, UInt128 b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }
  friend constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
  friend constexpr bool operator<=(UInt128 a, UInt128 b) { return !(b < a); }
  friend constexpr bool operator>=(UInt128 a, UInt128 b) { return !(a < b); }

  friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return UInt128(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
    return UInt128(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  friend constexpr UInt128 operator*(UInt128 a, UInt128 b) {
    const Product128 low = multiplyWide(a.low_, b.low_);
    return UInt128(low.high + a.high_ * b.low_ + a.low_ * b.high_, low.low);
  }
  // By a small factor: two 32-bit halves of the low word instead of a full
  // product, for the digit loop's multiplications by 10.
  friend constexpr UInt128 operator*(UInt128 a, std::uint32_t b) {
    const std::uint64_t low0 = (a.low_ & 0xFFFFFFFFU) * b;
    const std::uint64_t low1 = (a.low_ >> 32) * b + (low0 >> 32);
    return UInt128(a.high_ * b + (low1 >> 32), (low1 << 32) | (low0 & 0xFFFFFFFFU));
  }
  friend constexpr UInt128 operator*(std::uint32_t a, UInt128 b) { return b * a; }
  // `shift` from 0 to 127.
  friend constexpr UInt128 operator<<(UInt128 a, int shift) {
    if (shift == 0) return a;
    if (shift >= 64) return UInt128(a.low_ << (shift - 64), 0);
    return UInt128((a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift);
  }

  constexpr UInt128& operator+=(UInt128 b) { return *this = *this + b; }
  constexpr UInt128& operator-=(UInt128 b) { return *this = *this - b; }
  constexpr UInt128& operator*=(UInt128 b) { return *this = *this * b; }
  constexpr UInt128& operator*=(std::uint32_t b) { return *this = *this * b; }

 private:
  constexpr UInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

}  // namespace tarvik
