#include "model/shortest_digits.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace tarvik {
namespace {

// Just enough of an unbounded unsigned integer for digit generation: the
// working values of the largest and smallest doubles need about 1100 bits.
class BigUint {
 public:
  explicit BigUint(std::uint64_t value = 0) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
      value >>= 32;
    }
  }

  static BigUint powerOfTwo(int exponent) {
    BigUint result(1);
    result.shiftLeft(exponent);
    return result;
  }

  void shiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int whole = bits / 32;
    const int rest = bits % 32;
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - rest);
        limb = (limb << rest) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0);
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
  }

  void multiplyByPowerOfTen(int exponent) {
    for (int i = 0; i < exponent; ++i) multiply(10);
  }

  void add(const BigUint& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // Requires *this >= other.
  void subtract(const BigUint& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    trim();
  }

  friend int compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  friend BigUint operator+(BigUint a, const BigUint& b) {
    a.add(b);
    return a;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

struct Scaled {
  BigUint r, s, mPlus, mMinus;
};

// r / s = x, and mPlus / s, mMinus / s are half the gaps to the neighbouring
// doubles above and below.
Scaled startingValues(std::uint64_t f, int e) {
  constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
  const bool unevenGaps = f == kHiddenBit;  // the gap below is half the gap above
  Scaled v;
  if (e >= 0) {
    const BigUint be = BigUint::powerOfTwo(e);
    v.r = BigUint(f);
    v.r.shiftLeft(e + (unevenGaps ? 2 : 1));
    v.s = BigUint(unevenGaps ? 4 : 2);
    v.mPlus = unevenGaps ? BigUint::powerOfTwo(e + 1) : be;
    v.mMinus = be;
  } else if (e > -1074 && unevenGaps) {
    v.r = BigUint(f * 4);
    v.s = BigUint::powerOfTwo(1 - e + 1);
    v.mPlus = BigUint(2);
    v.mMinus = BigUint(1);
  } else {
    v.r = BigUint(f * 2);
    v.s = BigUint::powerOfTwo(-e + 1);
    v.mPlus = BigUint(1);
    v.mMinus = BigUint(1);
  }
  return v;
}

Scaled scaledBy(const Scaled& start, int k) {
  Scaled v = start;
  if (k >= 0) {
    v.s.multiplyByPowerOfTen(k);
  } else {
    v.r.multiplyByPowerOfTen(-k);
    v.mPlus.multiplyByPowerOfTen(-k);
    v.mMinus.multiplyByPowerOfTen(-k);
  }
  return v;
}

int exponentEstimate(std::uint64_t f, int e) {
  const int normalisedExponent = e - (53 - std::bit_width(f));
  const int l = 52 + normalisedExponent;
  return l * 8651 / 28738 + (l >= 0 ? 1 : 0);
}

}  // namespace

DecimalDigits shortestDigitsExact(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t f = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int e = biasedExponent == 0 ? -1074 : biasedExponent - 1075;

  const Scaled start = startingValues(f, e);
  int k = exponentEstimate(f, e);
  Scaled v = scaledBy(start, k);
  while (compare(v.r + v.mPlus, v.s) > 0) v = scaledBy(start, ++k);

  DecimalDigits result;
  result.exponent = k;
  for (;;) {
    v.r.multiply(10);
    std::uint8_t q = 0;
    while (compare(v.r, v.s) >= 0) {
      v.r.subtract(v.s);
      ++q;
    }
    v.mPlus.multiply(10);
    v.mMinus.multiply(10);
    const bool low = compare(v.r, v.mMinus) < 0;
    const bool high = compare(v.r + v.mPlus, v.s) > 0;
    if (!low && !high) {
      result.digits[result.count++] = q;
      continue;
    }
    if (low && high) {
      BigUint twice = v.r;
      twice.multiply(2);
      if (compare(twice, v.s) >= 0) ++q;
    } else if (high) {
      ++q;
    }
    result.digits[result.count++] = q;
    return result;
  }
}

}  // namespace tarvik
