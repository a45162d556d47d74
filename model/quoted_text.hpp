#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// Appends `bytes` as a double-quoted, printable-ASCII text: each byte outside
// 32 to 126, the double quote and the backslash escaped, with "\&" where an
// escape would otherwise run into the character after it.
void appendQuoted(std::string& out, std::string_view bytes);

// The same form for a text of characters: a character above 126 is escaped
// by its code point.
void appendQuotedCharacters(std::string& out, std::u32string_view characters);

}  // namespace tarvik
