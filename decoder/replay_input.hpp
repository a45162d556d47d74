#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "decoder/body_inflater.hpp"
#include "decoder/decode_options.hpp"
#include "io/chunk_source.hpp"

namespace tarvik {

class InflationRing;

// The bytes the readers see: first the file's own bytes (the plain head),
// then, once inflation has begun, the inflation of the rest of the file.
// The head is pulled chunk by chunk only when asked for; the body too, or,
// when the options allow it and the file's reads never wait for a writer, a
// few chunks ahead on a thread of its own once it has proved long. Either
// way the chunks are the same. A zlib fault, or a
// read error met while inflating, is thrown from the call that would hand
// on the first byte at or past it; the bytes inflated before it are handed
// on first.
class ReplayInput {
 public:
  explicit ReplayInput(ChunkSource& file, const DecodeOptions& options = {});
  explicit ReplayInput(ChunkSource& file, std::size_t inflatedChunkSize)
      : ReplayInput(file, DecodeOptions{.chunkSize = inflatedChunkSize}) {}
  // Stops and waits for the inflating thread, if one runs.
  ~ReplayInput();
  ReplayInput(const ReplayInput&) = delete;
  ReplayInput& operator=(const ReplayInput&) = delete;

  // The next chunk; empty once the data has ended. Each call may reuse the
  // memory of the chunk before.
  std::span<const std::uint8_t> next() { return inflater_ != nullptr ? nextInflated() : nextRaw(); }

  // From now on chunks come from the inflation of `unread` (the unread tail
  // of the last file chunk) and of the rest of the file.
  void beginInflation(std::span<const std::uint8_t> unread);

 private:
  std::span<const std::uint8_t> nextRaw();
  std::span<const std::uint8_t> nextInflated();
  std::span<const std::uint8_t> inflateHere();
  // Starts the inflating thread; without the memory or the thread for it,
  // goes on inflating here.
  void startThread();
  void inflateHereFromNowOn();

  ChunkSource& file_;
  DecodeOptions options_;
  std::unique_ptr<std::uint8_t[]> fileBuffer_;  // the inflater's, once it exists
  bool fileEnded_ = false;

  std::unique_ptr<BodyInflater> inflater_;     // set once inflation has begun
  std::unique_ptr<std::uint8_t[]> inflated_;   // the chunk inflated on this thread
  std::size_t chunksInflatedHere_ = 0;
  std::unique_ptr<InflationRing> ring_;        // once the thread runs
  bool placed_ = false;  // the placement has been told of a start
  InflatedChunk handed_;  // the ending of the chunk handed on last
};

}  // namespace tarvik
