#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// A digit list cut to `count` digits, rounded half to even on the digits
// themselves. `carry` is 1 when rounding overflowed into a new leading digit;
// `digits` then holds count + 1 digits (a 1 and zeros).
struct RoundedDigits {
  int carry = 0;
  std::string digits;  // '0' to '9'
};

RoundedDigits roundDigits(std::string_view digits, int count);

// A double in fixed notation with `decimals` decimals, rounded from its
// shortest decimal digits rather than its exact binary value: 0.0015 gives
// "0.002" with three decimals. NaN and the infinities give "NaN",
// "Infinity" and "-Infinity"; negative zero keeps its sign.
std::string fixedDigits(double x, int decimals);
void appendFixedDigits(std::string& out, double x, int decimals);

// Room for the text of shortFixedDigits.
inline constexpr std::size_t kShortFixedSize = 32;

// Writes the text of fixedDigits to `buffer` when it can be formed without
// the shortest digits: NaN, the infinities, zero, and most values below 2^53
// with at most three decimals. Returns its length, or 0 when it cannot.
std::size_t shortFixedDigits(char* buffer, double x, int decimals);

// The same text, always taken from the shortest digits (appendFixedDigits
// takes a shortcut for most values); kept apart so tests can hold the two
// equal.
void appendFixedDigitsFromShortest(std::string& out, double x, int decimals);

}  // namespace tarvik
