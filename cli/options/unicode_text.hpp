#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// Command-line words are bytes. Where they hold UTF-8 they are treated as
// characters; a byte that starts no well-formed sequence stays a byte of its
// own, so a malformed word still works wherever it is ASCII.
struct Utf8Unit {
  char32_t character = 0;  // meaningful only when wellFormed
  std::size_t length = 1;
  bool wellFormed = false;
};

// The first unit of a non-empty text.
Utf8Unit firstUtf8Unit(std::string_view text);

char32_t simpleLowerCase(char32_t character);

// Lower-cases each character by the simple one-to-one mapping; malformed
// bytes pass unchanged.
std::string lowerCaseUtf8(std::string_view text);

// The text without the white space at both ends; a view into `text`.
std::string_view trimWhiteSpace(std::string_view text);

}  // namespace tarvik
