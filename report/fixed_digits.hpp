#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

// A digit list read through a window: `zeros` leading zeros, then `count`
// digits, each 0 to 9. Lets numbers below 0.1 round without building the
// padded list.
struct DigitSequence {
  int zeros = 0;
  const std::uint8_t* digits = nullptr;
  int count = 0;

  [[nodiscard]] int size() const { return zeros + count; }
  [[nodiscard]] std::uint8_t at(int i) const { return i < zeros ? 0 : digits[i - zeros]; }
};

// Cuts the digits to `count` digits, rounded half to even on the digits
// themselves, and writes the kept digits as characters to `kept`, which has
// room for count + 1 of them. Returns the carry: 1 when the rounding
// overflowed into a new leading digit, and `kept` then holds a 1 and
// `count` zeros.
int roundDigits(const DigitSequence& digits, int count, char* kept);

// A double in fixed notation with `decimals` decimals, rounded from its
// shortest decimal digits rather than its exact binary value: 0.0015 gives
// "0.002" with three decimals. NaN and the infinities give "NaN",
// "Infinity" and "-Infinity"; negative zero keeps its sign.
void appendFixedDigits(std::string& out, double x, int decimals);

// Room for the text of shortFixedDigits.
inline constexpr std::size_t kShortFixedSize = 32;

// Writes the text of appendFixedDigits to `buffer` when it can be formed without
// the shortest digits: NaN, the infinities, zero, and most values below 2^53
// with at most three decimals. Returns its length, or 0 when it cannot.
std::size_t shortFixedDigits(char* buffer, double x, int decimals);

// The same text, always taken from the shortest digits (appendFixedDigits
// takes a shortcut for most values); kept apart so tests can hold the two
// equal.
void appendFixedDigitsFromShortest(std::string& out, double x, int decimals);

}  // namespace tarvik
