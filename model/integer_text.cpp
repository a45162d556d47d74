#include "model/integer_text.hpp"

#include <array>
#include <cstring>

namespace tarvik {
namespace {

// "00" to "99": digits go two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

}  // namespace

char* unsignedDigitsBefore(char* end, std::uint64_t value) {
  for (; value >= 100; value /= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * value], 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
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
