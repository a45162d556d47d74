#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "decoder/replay_input.hpp"
#include "decoder/result.hpp"

namespace tarvik {

// Line and column after a run of bytes (line feed: next line, tab: next tab
// stop of width 8). Kept unsigned so that absurd inputs wrap instead of
// overflowing.
struct LineColumn {
  std::uint32_t line = 1;
  std::uint32_t column = 1;
};

LineColumn advanceOver(LineColumn at, std::span<const std::uint8_t> bytes);

// The big-endian integer in the N bytes at `at`.
template <int N>
std::uint64_t loadBigEndian(const std::uint8_t* at) {
  std::uint64_t value = 0;
  for (int i = 0; i < N; ++i) value = (value << 8) | at[i];
  return value;
}

// Reads the replay front to back: big-endian integers, doubles, byte texts.
// Reads come from the current chunk on a fast path and cross chunk borders
// on a slow one. The reader counts bytes only; the line and column of a
// failure are worked out when it is reported, by scanning each chunk once
// as it is left behind.
class ByteReader {
 public:
  explicit ByteReader(ReplayInput& input) : input_(input) {}

  // Bytes read so far, the plain head included.
  [[nodiscard]] std::uint64_t offset() const { return chunkOffset_ + static_cast<std::uint64_t>(at_ - chunk_); }

  // A failure of `kind` at the current position.
  [[nodiscard]] Failure failHere(FailureKind kind, std::uint8_t detail = 0) const {
    return Failure{kind, {detail, 0, 0, 0}, offset(), nullptr};
  }

  Result<std::uint8_t> byte() {
    if (at_ != end_ || refill()) return *at_++;
    return failHere(FailureKind::EndOfInput);
  }

  // The next byte without reading it; fails only at the end of input.
  Result<std::uint8_t> peek() {
    if (at_ != end_ || refill()) return *at_;
    return failHere(FailureKind::EndOfInput);
  }

  Result<std::uint16_t> word16() {
    if (end_ - at_ >= 2) return static_cast<std::uint16_t>(load<2>());
    auto value = slowInteger(2);
    if (!value.ok()) return value.failure();
    return static_cast<std::uint16_t>(value.value());
  }

  Result<std::uint32_t> word32() {
    if (end_ - at_ >= 4) return static_cast<std::uint32_t>(load<4>());
    auto value = slowInteger(4);
    if (!value.ok()) return value.failure();
    return static_cast<std::uint32_t>(value.value());
  }

  Result<double> float64() {
    if (end_ - at_ >= 8) return std::bit_cast<double>(load<8>());
    auto bits = slowInteger(8);
    if (!bits.ok()) return bits.failure();
    return std::bit_cast<double>(bits.value());
  }

  // A byte text with a 16-bit length. The view points into the current chunk
  // or into `scratch`, and holds until the next read.
  Result<std::string_view> text(std::string& scratch);

  // The next `count` bytes when they lie in the current chunk, for callers
  // that decode a whole record in place: look() leaves them unread, take()
  // reads them. Null, with nothing read, when the chunk holds fewer.
  [[nodiscard]] const std::uint8_t* look(std::size_t count) const {
    return static_cast<std::size_t>(end_ - at_) >= count ? at_ : nullptr;
  }
  const std::uint8_t* take(std::size_t count) {
    if (static_cast<std::size_t>(end_ - at_) < count) return nullptr;
    const std::uint8_t* taken = at_;
    at_ += count;
    return taken;
  }

  // Skips over the remaining bytes of the head and hands them to the
  // inflation, from which every later byte comes.
  void beginInflation();

  // Line and column at `offset`, which must lie in the current chunk (any
  // failure does: it stands where reading stopped).
  [[nodiscard]] LineColumn positionAt(std::uint64_t offset) const;

 private:
  template <int N>
  std::uint64_t load() {
    const std::uint64_t value = loadBigEndian<N>(at_);
    at_ += N;
    return value;
  }

  Result<std::uint64_t> slowInteger(int size);
  // Leaves the current chunk behind and takes the next; false at the end.
  bool refill();

  ReplayInput& input_;
  const std::uint8_t* chunk_ = nullptr;
  const std::uint8_t* at_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::uint64_t chunkOffset_ = 0;  // offset of chunk_
  LineColumn chunkPosition_;        // line and column at chunk_
};

}  // namespace tarvik
