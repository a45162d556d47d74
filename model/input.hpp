#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "model/enums.hpp"

namespace tarvik {

enum class InputKind : std::uint8_t { Nop, Move, Kick, MoveKick };

// The directions of a Move or MoveKick, in the decoder's order. Each of the
// four directions occurs at most once in a decoded input, so the list is held
// inline.
class Directions {
 public:
  static constexpr std::size_t kCapacity = 4;

  Directions() = default;
  Directions(std::initializer_list<Direction> directions);

  void push_back(Direction direction) { items_[count_++] = direction; }
  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] const Direction* begin() const { return items_.data(); }
  [[nodiscard]] const Direction* end() const { return items_.data() + count_; }
  [[nodiscard]] Direction operator[](std::size_t i) const { return items_[i]; }

 private:
  std::array<Direction, kCapacity> items_{};
  std::uint8_t count_ = 0;
};

struct Input {
  InputKind kind = InputKind::Nop;
  Directions directions;  // empty for Nop and Kick
};

inline constexpr int kInputTableSize = 32;

// The input table entry for a byte of 0 to 31: bits 1, 2, 4, 8 are Up, Down,
// Left, Right (listed in that order), bit 16 is the kick.
Input inputTableEntry(std::uint8_t byte);

}  // namespace tarvik
