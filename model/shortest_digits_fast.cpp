#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "model/shortest_digits.hpp"
#include "model/uint128.hpp"

// The same digit generation as shortestDigitsExact, on 64- or 128-bit
// integers. The report renders millions of doubles with three decimals, and
// nearly all of them lie where the working values fit in 128 bits.

namespace tarvik {
namespace {

using Wide = UInt128;

constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;

// Within these binary exponents every working value stays below 2^125: s is
// at most 2^112 (e < 0) or 4 x 10^35 (e >= 0), r + m+ stays below 10 s while
// k is searched, and the digit loop keeps r < s and m+ < 10 s.
constexpr int kMinFastExponent = -110;
constexpr int kMaxFastExponent = 56;

constexpr std::array<Wide, 39> kPowersOfTen = [] {
  std::array<Wide, 39> powers{};
  Wide value = 1;
  for (Wide& power : powers) {
    power = value;
    value *= 10;
  }
  return powers;
}();

template <typename U>
struct Scaled {
  U r, s, mPlus, mMinus;
};

Scaled<Wide> startingValues(std::uint64_t f, int e) {
  const bool unevenGaps = f == kHiddenBit;
  if (e >= 0) {
    const Wide be = Wide{1} << e;
    return unevenGaps ? Scaled<Wide>{Wide{f} << (e + 2), 4, be << 1, be}
                      : Scaled<Wide>{Wide{f} << (e + 1), 2, be, be};
  }
  return unevenGaps ? Scaled<Wide>{Wide{f} * 4, Wide{1} << (2 - e), 2, 1}
                    : Scaled<Wide>{Wide{f} * 2, Wide{1} << (1 - e), 1, 1};
}

Scaled<Wide> scaledBy(Scaled<Wide> v, int k) {
  if (k >= 0) {
    v.s *= kPowersOfTen[k];
  } else {
    const Wide power = kPowersOfTen[-k];
    v.r *= power;
    v.mPlus *= power;
    v.mMinus *= power;
  }
  return v;
}

int exponentEstimate(std::uint64_t f, int e) {
  const int l = 52 + e - (53 - std::bit_width(f));
  return l * 8651 / 28738 + (l >= 0 ? 1 : 0);
}

template <typename U>
DecimalDigits generateDigits(Scaled<U> v, int k) {
  DecimalDigits result;
  result.exponent = k;
  for (;;) {
    v.r *= 10;
    v.mPlus *= 10;
    v.mMinus *= 10;
    std::uint8_t q = 0;
    if constexpr (sizeof(U) == sizeof(std::uint64_t)) {
      q = static_cast<std::uint8_t>(v.r / v.s);
      v.r %= v.s;
    } else {
      // Wide division is a library call; q is at most 9.
      while (v.r >= v.s) {
        v.r -= v.s;
        ++q;
      }
    }
    const bool low = v.r < v.mMinus;
    const bool high = v.r + v.mPlus > v.s;
    if (low && high) {
      if (2 * v.r >= v.s) ++q;
    } else if (high) {
      ++q;
    }
    result.digits[result.count++] = q;
    if (low || high) return result;
  }
}

}  // namespace

DecimalDigits shortestDigits(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  const int e = biasedExponent - 1075;
  if (biasedExponent == 0 || e < kMinFastExponent || e > kMaxFastExponent) return shortestDigitsExact(x);

  const std::uint64_t f = (bits & (kHiddenBit - 1)) | kHiddenBit;
  const Scaled<Wide> start = startingValues(f, e);
  int k = exponentEstimate(f, e);
  Scaled<Wide> v = scaledBy(start, k);
  while (v.r + v.mPlus > v.s) v = scaledBy(start, ++k);

  // Below 2^59 every value of the digit loop fits in 64 bits.
  if (v.s < (Wide{1} << 59)) {
    return generateDigits(Scaled<std::uint64_t>{static_cast<std::uint64_t>(v.r), static_cast<std::uint64_t>(v.s),
                                                static_cast<std::uint64_t>(v.mPlus),
                                                static_cast<std::uint64_t>(v.mMinus)},
                          k);
  }
  return generateDigits(v, k);
}

}  // namespace tarvik
