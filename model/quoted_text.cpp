#include "model/quoted_text.hpp"

#include <array>
#include <cstdint>

namespace tarvik {
namespace {

constexpr std::array<std::string_view, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",  "t",  "n",  "v",  "f",  "r",  "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

void appendDecimal(std::string& out, unsigned value) {
  char digits[3];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

void appendQuoted(std::string& out, std::string_view bytes) {
  out.push_back('"');
  // What the previous escape needs as a separator: a digit after a decimal
  // escape, or an H after \SO, would otherwise extend it.
  enum class Pending : std::uint8_t { None, Digit, LetterH } pending = Pending::None;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    const bool digit = byte >= '0' && byte <= '9';
    if ((pending == Pending::Digit && digit) || (pending == Pending::LetterH && byte == 'H')) out += "\\&";
    pending = Pending::None;
    if (byte == '"') {
      out += "\\\"";
    } else if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 32 && byte <= 126) {
      out.push_back(c);
    } else if (byte == 127) {
      out += "\\DEL";
    } else if (byte >= 128) {
      out.push_back('\\');
      appendDecimal(out, byte);
      pending = Pending::Digit;
    } else {
      out.push_back('\\');
      out += kControlNames[byte];
      if (byte == 14) pending = Pending::LetterH;
    }
  }
  out.push_back('"');
}

}  // namespace tarvik
