#pragma once

#include <cstdint>

#include "decoder/parse_error.hpp"

namespace tarvik {

// The reference the decoder's positions are held to: moves a position over
// one byte. A line feed starts the next line, a tab goes to the next tab
// stop of width 8, any other byte is one column. (The decoder moves over
// whole chunks at once.)
inline void advancePosition(SourcePos& position, std::uint8_t byte) {
  if (byte == '\n') {
    position.line = static_cast<std::int32_t>(static_cast<std::uint32_t>(position.line) + 1);
    position.column = 1;
  } else if (byte == '\t') {
    const auto column = static_cast<std::uint32_t>(position.column);
    position.column = static_cast<std::int32_t>(column + 8 - ((column - 1) % 8));
  } else {
    position.column = static_cast<std::int32_t>(static_cast<std::uint32_t>(position.column) + 1);
  }
}

}  // namespace tarvik
