#include "decoder/byte_reader.hpp"

#include <algorithm>
#include <cstring>

namespace tarvik {

namespace {

// Counts in byte-wide lanes over blocks short enough not to overflow them,
// which vectorises well; the body is scanned once this way.
std::uint32_t countLineFeeds(const std::uint8_t* at, std::size_t size) {
  std::uint32_t total = 0;
  while (size != 0) {
    const std::size_t block = std::min<std::size_t>(size, 255);
    std::uint8_t count = 0;
    for (std::size_t i = 0; i < block; ++i) count = static_cast<std::uint8_t>(count + (at[i] == '\n'));
    total += count;
    at += block;
    size -= block;
  }
  return total;
}

}  // namespace

LineColumn advanceOver(LineColumn at, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* begin = bytes.data();
  const std::uint8_t* end = begin + bytes.size();
  // Only what follows the last line feed decides the column.
  const std::uint32_t lineFeeds = countLineFeeds(begin, bytes.size());
  if (lineFeeds != 0) {
    at.line += lineFeeds;
    at.column = 1;
    const std::uint8_t* last = end;
    while (*(last - 1) != '\n') --last;
    begin = last;
  }
  while (begin != end) {
    const auto* tab = static_cast<const std::uint8_t*>(std::memchr(begin, '\t', static_cast<std::size_t>(end - begin)));
    if (tab == nullptr) {
      at.column += static_cast<std::uint32_t>(end - begin);
      break;
    }
    at.column += static_cast<std::uint32_t>(tab - begin);
    at.column += 8 - ((at.column - 1) % 8);
    begin = tab + 1;
  }
  return at;
}

Result<std::uint64_t> ByteReader::slowInteger(int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    auto next = byte();
    if (!next.ok()) return next.failure();
    value = (value << 8) | next.value();
  }
  return value;
}

Result<std::string_view> ByteReader::text(std::string& scratch) {
  auto length = word16();
  if (!length.ok()) return length.failure();
  std::size_t wanted = length.value();
  if (static_cast<std::size_t>(end_ - at_) >= wanted) {
    std::string_view inChunk(reinterpret_cast<const char*>(at_), wanted);
    at_ += wanted;
    return inChunk;
  }
  // Grows with the bytes that really arrive, never from the length alone.
  scratch.clear();
  while (wanted != 0) {
    if (at_ == end_ && !refill()) return failHere(FailureKind::EndOfInput);
    const std::size_t take = std::min(wanted, static_cast<std::size_t>(end_ - at_));
    scratch.append(reinterpret_cast<const char*>(at_), take);
    at_ += take;
    wanted -= take;
  }
  return std::string_view(scratch);
}

bool ByteReader::refill() {
  chunkPosition_ = advanceOver(chunkPosition_, {chunk_, end_});
  chunkOffset_ += static_cast<std::uint64_t>(end_ - chunk_);
  const auto next = input_.next();
  chunk_ = at_ = next.data();
  end_ = chunk_ + next.size();
  return !next.empty();
}

void ByteReader::beginInflation() {
  chunkPosition_ = advanceOver(chunkPosition_, {chunk_, at_});
  chunkOffset_ = offset();
  const std::span<const std::uint8_t> unread(at_, end_);
  chunk_ = at_ = end_ = nullptr;
  input_.beginInflation(unread);
}

LineColumn ByteReader::positionAt(std::uint64_t offset) const {
  const auto inChunk = static_cast<std::size_t>(offset - chunkOffset_);
  return advanceOver(chunkPosition_, {chunk_, inChunk});
}

}  // namespace tarvik
