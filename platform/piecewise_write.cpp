#include "platform/piecewise_write.hpp"

#include <algorithm>
#include <cerrno>

namespace tarvik {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The front of `text` that the next write is given.
std::u16string_view nextPiece(std::u16string_view text, std::size_t pieceLength) {
  std::size_t size = std::min(text.size(), pieceLength);
  if (size > 1 && size < text.size() && isHighSurrogate(text[size - 1])) --size;
  return text.substr(0, size);
}

}  // namespace

std::optional<int> writeInPieces(std::u16string_view text, std::size_t pieceLength,
                                 const std::function<PieceWritten(std::u16string_view)>& writePiece) {
  pieceLength = std::max<std::size_t>(pieceLength, 1);
  int emptyWrites = 0;
  while (!text.empty()) {
    const std::u16string_view piece = nextPiece(text, pieceLength);
    const PieceWritten written = writePiece(piece);
    if (written.refusal) return written.refusal;
    if (written.taken == 0) {
      // A write that succeeds yet takes nothing may be a passing state of
      // the stream, so it is tried again; one that keeps doing so will not
      // take the text, and waiting for it would hang the run. It gave no
      // reason: the stream failed as a device does, as a POSIX write that
      // takes nothing is reported too.
      if (++emptyWrites == kEmptyWritesAllowed) return EIO;
      continue;
    }
    emptyWrites = 0;
    text.remove_prefix(std::min(written.taken, piece.size()));
  }
  return std::nullopt;
}

}  // namespace tarvik
