#pragma once

#include <array>
#include <cstdint>

namespace tarvik {

// The short decimal that stands for a double: 0.d1d2...dn x 10^exponent.
struct DecimalDigits {
  std::array<std::uint8_t, 17> digits{};  // each 0 to 9, digits[0] not 0
  int count = 0;
  int exponent = 0;
};

// Shortest digits of a positive finite double (free-format printing in exact
// integer arithmetic). Unlike most shortest-digit printers, a decimal lying
// exactly on an end of the rounding interval is never taken, and a tie in the
// last digit rounds up.
//
// shortestDigits runs the algorithm on machine integers when the working
// values fit (every double from about 1e-17 to 1e33) and hands the rest to
// shortestDigitsExact, which works on unbounded integers. Both give the same
// result for every input.
DecimalDigits shortestDigits(double x);
DecimalDigits shortestDigitsExact(double x);

}  // namespace tarvik
