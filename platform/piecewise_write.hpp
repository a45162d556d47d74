#pragma once

// Writing UTF-16 text to a stream that takes it a piece at a time and says
// how much of each piece it took, as a Windows console does.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace tarvik {

// What one write did: how many units it took, or the system error number
// with which it refused them.
struct PieceWritten {
  std::size_t taken = 0;
  std::optional<int> refusal;
};

// Writes in a row that may take nothing before the stream counts as
// refusing the text.
inline constexpr int kEmptyWritesAllowed = 3;

// Writes all of `text` through `writePiece`, in pieces of at most
// `pieceLength` units that keep a surrogate pair whole (pieces of more than
// one unit); the units a write leaves go first in the next piece. Returns
// the system error number with which the stream refused the text, if it
// did; a stream that takes nothing kEmptyWritesAllowed times in a row has
// refused it with EIO.
std::optional<int> writeInPieces(std::u16string_view text, std::size_t pieceLength,
                                 const std::function<PieceWritten(std::u16string_view)>& writePiece);

}  // namespace tarvik
