#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Lower-case hexadecimal digits without leading zeros ("0" for zero).
std::string colorHex(std::uint32_t color);

// Collision-flag names of a mask value: "all" for every bit set; otherwise
// the named flags in table order, then every other set bit as its value.
std::vector<std::string> maskNames(std::uint32_t mask);

// The values whose texts are exactly these, if there are any: colorHex and
// maskNames run backwards. Any other text (upper-case digits, a leading
// zero, names out of order or repeated, an unknown name) has none.
std::optional<std::uint32_t> colorValue(std::string_view hex);
std::optional<std::uint32_t> maskValue(const std::vector<std::string>& names);

}  // namespace tarvik
