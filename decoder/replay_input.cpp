#include "decoder/replay_input.hpp"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

#include "decoder/inflation_ring.hpp"

namespace tarvik {

ReplayInput::ReplayInput(ChunkSource& file, const DecodeOptions& options)
    : file_(file), options_(options), fileBuffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kMaxChunkSize)) {
  options_.chunkSize = std::clamp<std::size_t>(options_.chunkSize, 1, kMaxChunkSize);
  // A thread that reads ahead could be left in a read that waits for a
  // writer after the decode has ended: such a source is read here alone.
  if (options_.readsMayBlock) options_.inflateAhead = false;
  if (options_.fileSize > std::uint64_t{options_.chunksBeforeThread} * options_.chunkSize) {
    options_.chunksBeforeThread = 0;
  }
}

ReplayInput::~ReplayInput() {
  ring_.reset();  // the thread uses the inflater until it is joined
  if (placed_) options_.placement->afterEnd();
}

std::span<const std::uint8_t> ReplayInput::nextRaw() {
  if (fileEnded_) return {};
  const std::size_t n = file_.read(std::span<std::uint8_t>(fileBuffer_.get(), kMaxChunkSize));
  if (n == 0) fileEnded_ = true;
  return {fileBuffer_.get(), n};
}

void ReplayInput::beginInflation(std::span<const std::uint8_t> unread) {
  inflated_ = std::make_unique_for_overwrite<std::uint8_t[]>(options_.chunkSize);
  inflater_ = std::make_unique<BodyInflater>(file_, std::move(fileBuffer_), unread, fileEnded_);
}

std::span<const std::uint8_t> ReplayInput::nextInflated() {
  // A chunk that stopped at a fault was handed on with its bytes; the fault
  // is for the call that wants what lies past them.
  if (!handed_.last()) {
    std::span<const std::uint8_t> bytes;
    if (ring_ == nullptr && options_.inflateAhead && chunksInflatedHere_ >= options_.chunksBeforeThread) startThread();
    if (ring_ != nullptr) {
      auto handed = ring_->next();
      bytes = handed.bytes;
      handed_ = std::move(handed.chunk);
    } else {
      bytes = inflateHere();
    }
    if (!bytes.empty()) return bytes;
  }
  if (handed_.fault != nullptr) std::rethrow_exception(handed_.fault);
  return {};
}

std::span<const std::uint8_t> ReplayInput::inflateHere() {
  ++chunksInflatedHere_;
  handed_ = inflater_->fill({inflated_.get(), options_.chunkSize});
  return {inflated_.get(), handed_.size};
}

void ReplayInput::startThread() {
  try {
    if (options_.placement != nullptr) {
      options_.placement->beforeStart();
      placed_ = true;
    }
    ring_ = std::make_unique<InflationRing>(*inflater_, options_.chunkSize, options_.placement);
    inflated_.reset();  // the readers gave it back when they asked for this chunk
  } catch (const std::bad_alloc&) {
    inflateHereFromNowOn();  // no memory for the ring's buffers, or the placement's
  } catch (const std::system_error&) {
    inflateHereFromNowOn();  // no thread to be had
  }
}

void ReplayInput::inflateHereFromNowOn() {
  options_.inflateAhead = false;
  if (std::exchange(placed_, false)) options_.placement->afterEnd();
}

}  // namespace tarvik
