#pragma once

#include <cstdint>
#include <string_view>

namespace tarvik {

// Enumerators are numbered in declaration order; these numbers are not the
// codes the replay file uses (the decoder maps those).
enum class Team : std::uint8_t { Red, Blue, Spec };

enum class Direction : std::uint8_t { Up, Left, Down, Right };

enum class Stadium : std::uint8_t {
  Classic,
  Easy,
  Small,
  Big,
  Rounded,
  Hockey,
  BigHockey,
  BigEasy,
  BigRounded,
  Huge,
  Custom,
};

inline constexpr int kStadiumCount = 11;

std::string_view teamName(Team team);
std::string_view directionName(Direction direction);
std::string_view stadiumName(Stadium stadium);

}  // namespace tarvik
