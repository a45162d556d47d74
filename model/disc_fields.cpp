#include "model/disc_fields.hpp"

#include <array>
#include <charconv>

namespace tarvik {
namespace {

constexpr std::array<std::string_view, 6> kFlagNames = {"ball", "red", "blue", "redKO", "blueKO", "wall"};
constexpr std::uint32_t kAllBits = 0xFFFFFFFF;

// The bits a single name stands for, before the whole list is checked
// against the names the value would give.
std::optional<std::uint32_t> bitsOfName(std::string_view name) {
  if (name == "all") return kAllBits;
  for (std::size_t bit = 0; bit < kFlagNames.size(); ++bit) {
    if (name == kFlagNames[bit]) return 1u << bit;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> maskNames(std::uint32_t mask) {
  if (mask == kAllBits) return {"all"};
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

std::optional<std::uint32_t> colorValue(std::string_view hex) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  if (colorHex(value) != hex) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> maskValue(const std::vector<std::string>& names) {
  std::uint32_t value = 0;
  for (const std::string& name : names) {
    const auto bits = bitsOfName(name);
    if (!bits) return std::nullopt;
    value |= *bits;
  }
  if (maskNames(value) != names) return std::nullopt;
  return value;
}

}  // namespace tarvik
