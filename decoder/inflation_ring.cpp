#include "decoder/inflation_ring.hpp"

#include <utility>

namespace tarvik {

InflationRing::InflationRing(BodyInflater& inflater, std::size_t chunkSize, ThreadPlacement* placement)
    : inflater_(inflater),
      chunkSize_(chunkSize),
      buffers_(std::make_unique_for_overwrite<std::uint8_t[]>(kSlots * chunkSize)),
      thread_([this, placement] {
        if (placement != nullptr) placement->onStartedThread();
        inflateAhead();
      }) {}

InflationRing::~InflationRing() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  slotFree_.notify_one();
  thread_.join();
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
  if (filled_ == released_) {
    readerWaiting_ = true;
    chunkReady_.wait(lock, [&] { return filled_ - released_ >= kBatch || finished_; });
    readerWaiting_ = false;
  }
  const std::size_t index = released_;
  InflatedChunk chunk = chunks_[index % kSlots];
  lock.unlock();
  return Handed{{slot(index), chunk.size}, std::move(chunk)};
}

}  // namespace tarvik
