#include "model/input.hpp"

namespace tarvik {

Directions::Directions(std::initializer_list<Direction> directions) {
  for (Direction direction : directions) push_back(direction);
}

Input inputTableEntry(std::uint8_t byte) {
  static constexpr std::array<std::pair<std::uint8_t, Direction>, 4> kBits = {{
      {1, Direction::Up}, {2, Direction::Down}, {4, Direction::Left}, {8, Direction::Right}}};
  Input input;
  for (auto [bit, direction] : kBits) {
    if (byte & bit) input.directions.push_back(direction);
  }
  const bool kick = (byte & 16) != 0;
  const bool move = !input.directions.empty();
  input.kind = kick ? (move ? InputKind::MoveKick : InputKind::Kick)
                    : (move ? InputKind::Move : InputKind::Nop);
  return input;
}

}  // namespace tarvik
