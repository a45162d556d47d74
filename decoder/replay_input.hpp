#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "io/chunk_source.hpp"

namespace tarvik {

// The bytes the readers see: first the file's own bytes (the plain head),
// then, once inflation has begun, the inflation of the rest of the file.
// Both are pulled chunk by chunk only when asked for. A zlib fault throws
// UnhandledError("Codec.Compression.Zlib: ...") from the call that would
// hand on the first byte at or past it; the bytes inflated before it are
// handed on first.
class ReplayInput {
 public:
  explicit ReplayInput(ChunkSource& file, std::size_t inflatedChunkSize = kMaxChunkSize);
  ~ReplayInput();
  ReplayInput(const ReplayInput&) = delete;
  ReplayInput& operator=(const ReplayInput&) = delete;

  // The next chunk; empty once the data has ended. Each call may reuse the
  // memory of the chunk before.
  std::span<const std::uint8_t> next() { return inflated_ != nullptr ? nextInflated() : nextRaw(); }

  // From now on chunks come from the inflation of `unread` (the unread tail
  // of the last file chunk) and of the rest of the file.
  void beginInflation(std::span<const std::uint8_t> unread);

 private:
  struct Inflater;

  std::span<const std::uint8_t> nextRaw();
  std::span<const std::uint8_t> nextInflated();
  void fillInput();
  [[noreturn]] void raise() const;

  ChunkSource& file_;
  std::unique_ptr<std::uint8_t[]> fileBuffer_;
  std::unique_ptr<std::uint8_t[]> inflated_;  // set once inflation has begun
  std::size_t inflatedChunkSize_;
  std::unique_ptr<Inflater> inflater_;
  std::string fault_;  // a zlib fault met after some bytes were inflated
  bool fileEnded_ = false;
  bool streamEnded_ = false;
};

}  // namespace tarvik
