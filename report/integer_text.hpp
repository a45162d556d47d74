#pragma once

#include <cstdint>
#include <string>

namespace tarvik {

// Decimal digits of an integer, without leading zeros or separators, and "-"
// before a negative value.
void appendUnsigned(std::string& out, std::uint64_t value);
void appendSigned(std::string& out, std::int64_t value);

}  // namespace tarvik
