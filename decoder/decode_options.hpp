#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "io/chunk_source.hpp"

namespace tarvik {

inline constexpr std::uint64_t kNoMemoryLimit = std::numeric_limits<std::uint64_t>::max();

// Where the thread that inflates the body runs beside the thread that reads
// it. The program's driver gives the system's way of keeping the two on
// different processors; without one, the system places them.
class ThreadPlacement {
 public:
  virtual ~ThreadPlacement() = default;
  // On the reading thread, before it starts the inflating thread.
  virtual void beforeStart() = 0;
  // On the inflating thread, before it inflates anything.
  virtual void onStartedThread() = 0;
  // On the reading thread, once the inflating thread has ended or could
  // not be started.
  virtual void afterEnd() = 0;
};

// How a replay is decoded. Every choice here but the memory limit gives the
// same replay and the same errors, at the same points of the body; only the
// speed differs.
struct DecodeOptions {
  // Inflated bytes handed to the readers at a time (at most kMaxChunkSize);
  // tests shrink it to make fields straddle chunks.
  std::size_t chunkSize = kMaxChunkSize;
  // Whether the body may be inflated on a thread of its own, a few chunks
  // ahead of the readers. Worth it only with a second processor to run on,
  // and taken only from a source whose reads do not wait (below).
  bool inflateAhead = false;
  // Whether a read of the source may wait without end for bytes that have
  // not been written yet: a pipe, a FIFO, a terminal, a socket, a character
  // device. Such a source is read on the caller's thread alone, and only
  // when the readers need bytes beyond those inflated already, so a decode
  // whose outcome is known never waits for a writer. A regular file, or
  // bytes in memory, say false: a thread may then read ahead of the readers.
  bool readsMayBlock = true;
  // Chunks inflated on the caller's thread before that thread starts. The
  // thread takes a while to start and to get going beside the readers,
  // which a short body never wins back, so one that ends within 256 KiB
  // stays on the caller's thread. 0 starts it with the first chunk, which
  // tests use to put small bodies through it.
  std::size_t chunksBeforeThread = 8;
  // The size of the file, when the system knows it. A file larger than
  // those chunks holds a body that inflates to more, bar a file padded
  // after its stream (which costs only speed), so the thread then starts
  // with the first chunk.
  std::uint64_t fileSize = 0;
  // Where the thread runs; none: wherever the system puts it.
  ThreadPlacement* placement = nullptr;
  // The most memory the decoded replay may take (see ParserState).
  std::uint64_t memoryLimit = kNoMemoryLimit;
};

}  // namespace tarvik
