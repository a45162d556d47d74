#include "model/enums.hpp"

#include <array>

namespace tarvik {

std::string_view teamName(Team team) {
  static constexpr std::array<std::string_view, 3> kNames = {"Red", "Blue", "Spec"};
  return kNames[static_cast<std::size_t>(team)];
}

std::string_view directionName(Direction direction) {
  static constexpr std::array<std::string_view, 4> kNames = {"Up", "Left", "Down", "Right"};
  return kNames[static_cast<std::size_t>(direction)];
}

std::string_view stadiumName(Stadium stadium) {
  static constexpr std::array<std::string_view, kStadiumCount> kNames = {
      "Classic", "Easy",    "Small",      "Big",  "Rounded", "Hockey",
      "BigHockey", "BigEasy", "BigRounded", "Huge", "Custom"};
  return kNames[static_cast<std::size_t>(stadium)];
}

}  // namespace tarvik
