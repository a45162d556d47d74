#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

// Decimal digits of an integer, without leading zeros or separators, and "-"
// before a negative value.
void appendUnsigned(std::string& out, std::uint64_t value);

// The most characters a 64-bit integer takes, sign included.
inline constexpr std::size_t kIntegerTextSize = 20;
// Writes the digits of `value` so that they end at `end` and returns where
// they start (at most kIntegerTextSize - 1 characters before `end`).
char* unsignedDigitsBefore(char* end, std::uint64_t value);
void appendSigned(std::string& out, std::int64_t value);

}  // namespace tarvik
