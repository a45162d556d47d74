#pragma once

#include <cstdint>

#include "model/replay.hpp"

namespace tarvik {

// What the decoder carries from section to section.
struct ParserState {
  std::uint32_t curFrame = 0;    // running frame counter of the actions
  std::uint32_t nextDiscId = 0;  // the id the next disc gets
  PlayerTable playerTable;       // the player list, then every joining player
};

}  // namespace tarvik
