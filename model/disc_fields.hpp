#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

// Lower-case hexadecimal digits without leading zeros ("0" for zero).
std::string colorHex(std::uint32_t color);

// Collision-flag names of a mask value: "all" for every bit set; otherwise
// the named flags in table order, then every other set bit as its value.
std::vector<std::string> maskNames(std::uint32_t mask);

}  // namespace tarvik
