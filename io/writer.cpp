#include "io/writer.hpp"

#include <algorithm>
#include <cstring>

namespace tarvik {
// Each run up to a line feed is copied in one piece.
char* copyWithCrLf(char* out, std::string_view text) {
  const char* at = text.data();
  const char* const stop = at + text.size();
  while (at != stop) {
    const auto* lineFeed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(stop - at)));
    const char* runEnd = lineFeed != nullptr ? lineFeed : stop;
    std::memcpy(out, at, static_cast<std::size_t>(runEnd - at));
    out += runEnd - at;
    if (lineFeed == nullptr) break;
    *out++ = '\r';
    *out++ = '\n';
    at = lineFeed + 1;
  }
  return out;
}

Writer::Writer(ByteSink& sink, Buffering buffering, std::size_t capacity)
    : sink_(sink),
      buffering_(buffering),
      capacity_(capacity),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity)),
      committed_(buffer_.get()),
      lineEnd_(buffer_.get()),
      end_(buffer_.get() + capacity) {}

Writer::~Writer() { flush(); }

// A piece asks for room for twice itself, which covers a piece of line
// feeds; long texts go in pieces, so that the room asked for stays near what
// the line really takes.
void Writer::appendText(std::string_view text) {
  constexpr std::size_t kPieceSize = std::size_t{1} << 12;
  while (text.size() > kPieceSize) {
    appendTextPiece(text.substr(0, kPieceSize));
    text.remove_prefix(kPieceSize);
  }
  appendTextPiece(text);
}

void Writer::appendTextPiece(std::string_view text) { lineEnd_ = copyWithCrLf(room(2 * text.size()), text); }

void Writer::write(std::string_view text) {
  startLine();
  appendText(text);
  commitLine();
}

void Writer::writeLine(std::string_view text) {
  startLine();
  appendText(text);
  appendPlain("\r\n");
  commitLine();
}

void Writer::writeVerbatim(std::string_view bytes) {
  startLine();
  appendPlain(bytes);
  commitLine();
}

// In pieces no larger than the buffer's, so that the stream gets writes of
// the same size however the lines were formed: a pipe's reader, for one,
// starts sooner on smaller writes.
void Writer::writeFormed(std::string_view bytes) {
  flush();
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), std::max(capacity_, std::size_t{1}));
    handOver(bytes.substr(0, piece));
    bytes.remove_prefix(piece);
  }
}

// A sink that has refused a write is asked for nothing more.
void Writer::handOver(std::string_view bytes) {
  if (refused_) return;
  sink_.write(bytes);
  refused_ = sink_.refused();
}

// The committed bytes go to the sink; the line being formed moves to the
// front, and the buffer grows when that line alone leaves too little room.
void Writer::makeRoom(std::size_t size) {
  flush();
  const auto formed = static_cast<std::size_t>(lineEnd_ - committed_);
  const auto capacity = static_cast<std::size_t>(end_ - buffer_.get());
  if (capacity - formed >= size) return;
  const std::size_t grown = std::max(2 * capacity, formed + size);
  auto bigger = std::make_unique_for_overwrite<char[]>(grown);
  std::memcpy(bigger.get(), buffer_.get(), formed);
  buffer_ = std::move(bigger);
  committed_ = buffer_.get();
  lineEnd_ = committed_ + formed;
  end_ = buffer_.get() + grown;
}

void Writer::flush() {
  char* const start = buffer_.get();
  if (committed_ == start) return;
  handOver(std::string_view(start, static_cast<std::size_t>(committed_ - start)));
  const auto formed = static_cast<std::size_t>(lineEnd_ - committed_);
  if (formed != 0) std::memmove(start, committed_, formed);
  committed_ = start;
  lineEnd_ = start + formed;
}

// The two buffers change places; the line being formed is the one thing
// copied.
void Writer::takeCommitted(FormedBuffer& into) {
  const auto formed = static_cast<std::size_t>(lineEnd_ - committed_);
  const std::size_t capacity = std::max(capacity_, formed);
  if (into.bytes == nullptr || into.capacity < capacity) {
    into.bytes = std::make_unique_for_overwrite<char[]>(capacity);
    into.capacity = capacity;
  }
  if (formed != 0) std::memcpy(into.bytes.get(), committed_, formed);
  FormedBuffer taken;
  taken.capacity = static_cast<std::size_t>(end_ - buffer_.get());
  taken.size = static_cast<std::size_t>(committed_ - buffer_.get());
  taken.bytes = std::move(buffer_);
  buffer_ = std::move(into.bytes);
  end_ = buffer_.get() + into.capacity;
  committed_ = buffer_.get();
  lineEnd_ = committed_ + formed;
  into = std::move(taken);
}

}  // namespace tarvik
