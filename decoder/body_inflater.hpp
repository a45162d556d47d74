#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>

#include "io/chunk_source.hpp"

namespace tarvik {

// What one fill of an output chunk came to: the bytes written, then whether
// the stream ended right after them or something stopped it there.
struct InflatedChunk {
  std::size_t size = 0;
  bool ended = false;
  // A zlib fault, or the file's own read error, met after those bytes. It is
  // carried rather than thrown so that it reaches the readers only once they
  // ask for a byte past them, on whichever thread inflated the chunk.
  std::exception_ptr fault;

  // Nothing follows this chunk.
  [[nodiscard]] bool last() const { return ended || fault != nullptr; }
};

// Inflates a zlib stream from the rest of the file, one output chunk at a
// time. The file is read only when the input at hand has given all it can
// and no byte has come out of it for the chunk yet, and never past the end
// of the stream: a file that has sent what the readers need, and then waits,
// is not waited for. One thread at a time may use it.
class BodyInflater {
 public:
  // `fileBuffer` (kMaxChunkSize bytes) holds the last file chunk, whose
  // unread tail `firstInput` is inflated first; later reads reuse it.
  BodyInflater(ChunkSource& file, std::unique_ptr<std::uint8_t[]> fileBuffer,
               std::span<const std::uint8_t> firstInput, bool fileEnded);
  ~BodyInflater();
  BodyInflater(const BodyInflater&) = delete;
  BodyInflater& operator=(const BodyInflater&) = delete;

  // Inflates into `out` until it is full, the stream ends, a fault stops it
  // or the input at hand is spent after at least one byte came out; reads
  // the file only while nothing has. After a chunk that was last, every
  // call gives that ending again.
  InflatedChunk fill(std::span<std::uint8_t> out) noexcept;

 private:
  void readInput();

  ChunkSource& file_;
  std::unique_ptr<std::uint8_t[]> fileBuffer_;
  z_stream stream_{};
  bool fileEnded_;
  bool streamEnded_ = false;
  std::exception_ptr fault_;
};

}  // namespace tarvik
