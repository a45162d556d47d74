#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "io/chunk_source.hpp"

namespace tarvik::replay_writer {

// Hands out the bytes of a file held in memory, at most `maxChunk` bytes per
// read, so the decoder can be run over every way a file can be split.
class MemorySource : public ChunkSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t maxChunk = kMaxChunkSize)
      : bytes_(bytes), maxChunk_(maxChunk == 0 ? 1 : maxChunk) {}

  std::size_t read(std::span<std::uint8_t> into) override {
    const std::size_t n = std::min({into.size(), maxChunk_, bytes_.size() - offset_});
    if (n != 0) std::memcpy(into.data(), bytes_.data() + offset_, n);
    offset_ += n;
    ++reads_;
    return n;
  }

  // Bytes handed out so far, and how many reads asked for them.
  [[nodiscard]] std::size_t consumed() const { return offset_; }
  [[nodiscard]] std::size_t reads() const { return reads_; }

 private:
  std::string_view bytes_;
  std::size_t maxChunk_;
  std::size_t offset_ = 0;
  std::size_t reads_ = 0;
};

}  // namespace tarvik::replay_writer
