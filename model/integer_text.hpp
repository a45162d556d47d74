#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

// Decimal digits of an integer, without leading zeros or separators, and "-"
// before a negative value.
void appendUnsigned(std::string& out, std::uint64_t value);
void appendSigned(std::string& out, std::int64_t value);

// The most characters a 64-bit integer takes, sign included.
inline constexpr std::size_t kIntegerTextSize = 20;
// Write the text of `value` so that it ends at `end` and return where it
// starts (at most kIntegerTextSize characters before `end`).
char* unsignedDigitsBefore(char* end, std::uint64_t value);
char* signedDigitsBefore(char* end, std::int64_t value);

}  // namespace tarvik
