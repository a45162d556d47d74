#pragma once

// UTF-8 and UTF-16 for a system whose names and console speak UTF-16.
//
// Windows does not require its UTF-16 names to be well formed: a file name
// may hold a lone surrogate. Such a unit becomes the three bytes that encode
// its value as if it were a character (the generalised UTF-8 known as
// WTF-8), and those bytes become the same unit again, so every name the
// system hands out can be handed back and reaches the same file.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

std::string utf8FromUtf16(std::u16string_view text);

// Each byte that starts no character (a stray continuation byte, a lead byte
// not followed by its continuations, an over-long form or a value past
// U+10FFFF) becomes U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);

// Whether `text` is UTF-8 as every system reads it: no byte that starts no
// character, and no encoded surrogate (which only this generalised form
// carries, for names that hold one).
bool isWellFormedUtf8(std::string_view text);

// The length of the front of `bytes` that ends on a character boundary: all
// of it, unless it ends with the first bytes of a character whose other bytes
// have not come yet.
std::size_t completeUtf8Length(std::string_view bytes);

}  // namespace tarvik
