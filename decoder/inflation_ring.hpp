#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "decoder/body_inflater.hpp"
#include "decoder/decode_options.hpp"

namespace tarvik {

// Runs an inflater on a thread of its own, a few chunks ahead of the reader,
// through a small ring of chunk buffers. The chunks come out exactly as the
// inflater's fill gives them, in order, their endings and faults with them;
// the thread stops after the last one, or when the ring is destroyed. The
// thread reads the file ahead of the reader, so the file must be one whose
// reads return without waiting for a writer: the ring is destroyed only
// once the thread is out of its read.
class InflationRing {
 public:
  struct Handed {
    std::span<const std::uint8_t> bytes;
    InflatedChunk chunk;
  };

  // Starts the thread; it uses `inflater` until the ring is destroyed. The
  // thread lets `placement`, if there is one, place it first. Throws
  // std::bad_alloc when the buffers cannot be had, std::system_error when
  // the thread cannot be started.
  InflationRing(BodyInflater& inflater, std::size_t chunkSize, ThreadPlacement* placement = nullptr);
  // Stops the thread, even in the middle of the stream, and waits for it.
  ~InflationRing();
  InflationRing(const InflationRing&) = delete;
  InflationRing& operator=(const InflationRing&) = delete;

  // The next chunk, waiting for it if need be. Its buffer holds until the
  // next call, which gives it back to the thread. Not to be called after a
  // chunk that was last.
  Handed next();

 private:
  // Enough to ride out chunks that inflate or decode slower than the rest;
  // one of them is always the reader's.
  static constexpr std::size_t kSlots = 16;
  // A side that has to wait sleeps until this many chunks (or free slots)
  // are ready, not one: every wake-up costs the waking side a system call,
  // and, with the other side on another processor, often an interrupt to
  // wake that processor. The reader, faster than the inflation, is woken
  // once every kBatch chunks, or by the last chunk.
  static constexpr std::size_t kBatch = kSlots / 2;
  // The longest the reader waits on a batch while chunks are ready: should
  // the thread be held up (a read of the file, a busy machine), the reader
  // goes on with what there is, which may be all it needs. Batches come far
  // sooner than this while the thread inflates.
  static constexpr std::chrono::milliseconds kBatchPatience{2};

  // The thread's whole work; nothing it throws leaves it.
  void run(ThreadPlacement* placement) noexcept;
  void inflateAhead();
  [[nodiscard]] std::uint8_t* slot(std::size_t index) const { return buffers_.get() + (index % kSlots) * chunkSize_; }

  BodyInflater& inflater_;
  const std::size_t chunkSize_;
  const std::unique_ptr<std::uint8_t[]> buffers_;
  std::array<InflatedChunk, kSlots> chunks_;  // each one's ending, by slot

  std::mutex mutex_;
  std::condition_variable chunkReady_;  // the reader waits here for a chunk
  std::condition_variable slotFree_;    // the thread waits here for a free slot
  // Chunks the thread has put in the ring, and chunks the reader has given
  // back; the difference is how many slots are in use.
  std::size_t filled_ = 0;
  std::size_t released_ = 0;
  bool readerWaiting_ = false;
  bool inflaterWaiting_ = false;
  bool finished_ = false;  // the last chunk is in the ring, or the thread failed
  bool stopping_ = false;
  std::exception_ptr threadFault_;  // why the thread failed, after its chunks

  bool holding_ = false;  // the reader's own: it holds the chunk at released_
  std::thread thread_;    // last, so that it starts once the rest is ready
};

}  // namespace tarvik
