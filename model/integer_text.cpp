#include "model/integer_text.hpp"

namespace tarvik {

char* unsignedDigitsBefore(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

char* signedDigitsBefore(char* end, std::int64_t value) {
  if (value >= 0) return unsignedDigitsBefore(end, static_cast<std::uint64_t>(value));
  // Negating in unsigned arithmetic keeps the most negative value exact.
  char* start = unsignedDigitsBefore(end, std::uint64_t{0} - static_cast<std::uint64_t>(value));
  *--start = '-';
  return start;
}

void appendUnsigned(std::string& out, std::uint64_t value) {
  char digits[kIntegerTextSize];
  char* start = unsignedDigitsBefore(digits + sizeof digits, value);
  out.append(start, digits + sizeof digits);
}

void appendSigned(std::string& out, std::int64_t value) {
  char digits[kIntegerTextSize];
  char* start = signedDigitsBefore(digits + sizeof digits, value);
  out.append(start, digits + sizeof digits);
}

}  // namespace tarvik
