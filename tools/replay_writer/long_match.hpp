#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik::replay_writer {

struct LongMatchOptions {
  std::uint32_t minutes = 60;
  std::uint32_t players = 12;
  std::uint32_t actionsPerSecond = 600;  // 60 minutes at 600 a second: 2.16 million actions
  std::uint32_t seed = 1;
  int level = 6;  // zlib level of the body
};

struct LongMatch {
  std::string file;            // the whole replay file
  std::size_t bodySize = 0;    // inflated body size in bytes
  std::size_t actionCount = 0;
};

// A large, realistic replay: a room with a match in progress, its discs and
// players, then an hour of actions of every kind, mostly disc moves, where
// the first action of a frame carries a frame delta and the others do not.
// Deterministic for given options.
LongMatch makeLongMatch(const LongMatchOptions& options = {});

}  // namespace tarvik::replay_writer
