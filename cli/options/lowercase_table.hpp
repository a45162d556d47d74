#pragma once

#include <cstdint>
#include <span>

namespace tarvik {

// A run of characters first, first + stride, ..., last whose simple lower-case
// form is the character plus delta.
struct LowerCaseRun {
  char32_t first;
  char32_t last;
  std::int32_t delta;
  std::uint8_t stride;
};

// Every character with a simple lower-case form other than itself, as runs
// sorted by their first character.
std::span<const LowerCaseRun> lowerCaseRuns();

}  // namespace tarvik
