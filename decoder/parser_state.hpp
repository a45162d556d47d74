#pragma once

#include <cstdint>
#include <new>

#include "decoder/decode_options.hpp"
#include "model/player_table.hpp"

namespace tarvik {

// What the decoder carries from section to section.
struct ParserState {
  std::uint32_t curFrame = 0;      // running frame counter of the actions
  std::uint32_t nextDiscId = 0;    // the id the next disc gets
  PlayerTableBuilder playerTable;  // the player list, then every joining player

  // The most memory the decoded replay may take. Past it decoding ends as
  // when memory runs out, with std::bad_alloc, rather than let a hostile
  // file drive the machine out of memory.
  std::uint64_t memoryLimit = kNoMemoryLimit;
  std::uint64_t discBytes = 0;  // memory the discs take

  // Throws std::bad_alloc when the replay, with `actionBytes` of actions,
  // has passed the limit.
  void checkMemory(std::uint64_t actionBytes) const {
    if (actionBytes + discBytes + playerTable.storageBytes() > memoryLimit) throw std::bad_alloc();
  }
};

}  // namespace tarvik
