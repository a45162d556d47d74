#include "model/disc_fields.hpp"

#include <array>
#include <string_view>

namespace tarvik {
namespace {

constexpr std::array<std::string_view, 6> kFlagNames = {"ball", "red", "blue", "redKO", "blueKO", "wall"};

}  // namespace

std::vector<std::string> maskNames(std::uint32_t mask) {
  if (mask == 0xFFFFFFFF) return {"all"};
  std::vector<std::string> names;
  for (std::size_t bit = 0; bit < kFlagNames.size(); ++bit) {
    if (mask & (1u << bit)) names.emplace_back(kFlagNames[bit]);
  }
  // Bits without a name are kept as their values rather than dropped.
  for (std::uint32_t bit = kFlagNames.size(); bit < 32; ++bit) {
    if (mask & (1u << bit)) names.push_back(std::to_string(1u << bit));
  }
  return names;
}

std::string colorHex(std::uint32_t color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  do {
    hex.insert(hex.begin(), kDigits[color & 15]);
    color >>= 4;
  } while (color != 0);
  return hex;
}

}  // namespace tarvik
