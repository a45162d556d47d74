#include "model/quoted_text.hpp"

#include <array>
#include <charconv>

namespace tarvik {
namespace {

constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",  "b",   "t",  "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

constexpr unsigned char kShiftOut = 14;

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A decimal escape followed by a digit, or \SO followed by H, would read back
// as a different escape (\2001 is not \200 then 1; \SOH is one character).
bool needsSeparator(unsigned char escaped, unsigned char next) {
  if (escaped >= 128) return isDigit(next);
  return escaped == kShiftOut && next == 'H';
}

void appendEscaped(std::string& out, unsigned char c) {
  if (c == '"' || c == '\\') {
    out += '\\';
    out += static_cast<char>(c);
  } else if (c >= 32 && c <= 126) {
    out += static_cast<char>(c);
  } else if (c == 127) {
    out += "\\DEL";
  } else if (c >= 128) {
    std::array<char, 3> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), c).ptr;
    out += '\\';
    out.append(digits.data(), end);
  } else {
    out += '\\';
    out += kControlNames[c];
  }
}

}  // namespace

void appendQuoted(std::string& out, std::string_view bytes) {
  out += '"';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    appendEscaped(out, c);
    if (i + 1 < bytes.size() && needsSeparator(c, static_cast<unsigned char>(bytes[i + 1]))) {
      out += "\\&";
    }
  }
  out += '"';
}

}  // namespace tarvik
