#include "model/quoted_text.hpp"

#include <array>

#include "model/integer_text.hpp"

namespace tarvik {
namespace {

constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",  "b",   "t",  "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

constexpr unsigned char kShiftOut = 14;

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// A decimal escape followed by a digit, or \SO followed by H, would read back
// as a different escape (\2001 is not \200 then 1; \SOH is one character).
bool needsSeparator(char32_t escaped, char32_t next) {
  if (escaped >= 128) return isDigit(next);
  return escaped == kShiftOut && next == 'H';
}

void appendEscaped(std::string& out, char32_t c) {
  if (c == '"' || c == '\\') {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c >= 32 && c <= 126) {
    out += static_cast<char>(c);
  } else if (c == 127) {
    out += "\\DEL";
  } else if (c >= 128) {
    out += '\\';
    appendUnsigned(out, c);
  } else {
    out += '\\';
    out += kControlNames[c];
  }
}

// Each unit of `text` (a byte, or a character) stands for the character with
// its value.
template <typename Unit, typename Text>
void appendQuotedUnits(std::string& out, Text text) {
  const auto at = [&](std::size_t i) { return static_cast<char32_t>(static_cast<Unit>(text[i])); };
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    appendEscaped(out, at(i));
    if (i + 1 < text.size() && needsSeparator(at(i), at(i + 1))) out += "\\&";
  }
  out += '"';
}

}  // namespace

void appendQuoted(std::string& out, std::string_view bytes) {
  appendQuotedUnits<unsigned char>(out, bytes);
}

void appendQuotedCharacters(std::string& out, std::u32string_view characters) {
  appendQuotedUnits<char32_t>(out, characters);
}

}  // namespace tarvik
