#include "decoder/inflation_ring.hpp"

#include <utility>

namespace tarvik {

InflationRing::InflationRing(BodyInflater& inflater, std::size_t chunkSize, ThreadPlacement* placement)
    : inflater_(inflater),
      chunkSize_(chunkSize),
      buffers_(std::make_unique_for_overwrite<std::uint8_t[]>(kSlots * chunkSize)),
      thread_([this, placement] { run(placement); }) {}

InflationRing::~InflationRing() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  slotFree_.notify_one();
  thread_.join();
}

void InflationRing::run(ThreadPlacement* placement) noexcept {
  try {
    if (placement != nullptr) placement->onStartedThread();
  } catch (...) {
    // Where the thread runs changes the speed alone: it runs where it is.
  }
  try {
    inflateAhead();
  } catch (...) {
    // The inflater's faults come as values; only the system's locking could
    // throw here. The readers get it after the chunks already in the ring
    // (and should the lock fail even now, the program ends here).
    const std::lock_guard lock(mutex_);
    threadFault_ = std::current_exception();
    finished_ = true;
    if (readerWaiting_) chunkReady_.notify_one();
  }
}

void InflationRing::inflateAhead() {
  for (std::size_t index = 0;; ++index) {
    {
      std::unique_lock lock(mutex_);
      if (index - released_ == kSlots) {
        inflaterWaiting_ = true;
        slotFree_.wait(lock, [&] { return stopping_ || kSlots - (index - released_) >= kBatch; });
        inflaterWaiting_ = false;
      }
      if (stopping_) return;
    }
    // The slot is the thread's alone until it is counted as filled.
    InflatedChunk chunk = inflater_.fill({slot(index), chunkSize_});
    const bool last = chunk.last();
    bool wake = false;
    {
      std::lock_guard lock(mutex_);
      chunks_[index % kSlots] = std::move(chunk);
      filled_ = index + 1;
      finished_ = last;
      wake = readerWaiting_ && (filled_ - released_ >= kBatch || last);
    }
    if (wake) chunkReady_.notify_one();
    if (last) return;
  }
}

InflationRing::Handed InflationRing::next() {
  std::unique_lock lock(mutex_);
  if (holding_) {
    ++released_;
    if (inflaterWaiting_ && kSlots - (filled_ - released_) >= kBatch) slotFree_.notify_one();
  }
  holding_ = true;
  if (filled_ == released_ && !finished_) {
    // A batch, or the last chunk; or, while the thread is held up (in a
    // read of the file, or off its processor), whatever is ready by then.
    readerWaiting_ = true;
    while (!chunkReady_.wait_for(lock, kBatchPatience, [&] { return filled_ - released_ >= kBatch || finished_; }) &&
           filled_ == released_) {
    }
    readerWaiting_ = false;
  }
  // Only a thread that failed finishes with no chunk left in the ring.
  if (filled_ == released_) return Handed{{}, InflatedChunk{0, false, threadFault_}};
  const std::size_t index = released_;
  InflatedChunk chunk = chunks_[index % kSlots];
  lock.unlock();
  return Handed{{slot(index), chunk.size}, std::move(chunk)};
}

}  // namespace tarvik
