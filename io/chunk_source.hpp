#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvik {

// The most bytes asked of a file, or handed on from the inflation, at once.
inline constexpr std::size_t kMaxChunkSize = 32760;

// The bytes of a replay file, pulled as the decoder needs them.
class ChunkSource {
 public:
  virtual ~ChunkSource() = default;
  // Fills the front of `into` (at most kMaxChunkSize bytes are asked for) and
  // returns how many bytes it wrote; 0 means the data has ended.
  virtual std::size_t read(std::span<std::uint8_t> into) = 0;
};

}  // namespace tarvik
