#include "report/fixed_digits.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "model/integer_text.hpp"
#include "model/shortest_digits.hpp"

namespace tarvik {
namespace {

bool allZeroFrom(const DigitSequence& seq, int from) {
  for (int i = from; i < seq.size(); ++i) {
    if (seq.at(i) != 0) return false;
  }
  return true;
}

bool roundsUp(const DigitSequence& seq, int count) {
  const std::uint8_t dropped = seq.at(count);
  if (dropped != 5) return dropped > 5;
  if (!allZeroFrom(seq, count + 1)) return true;
  const bool lastKeptEven = count == 0 || seq.at(count - 1) % 2 == 0;
  return !lastKeptEven;
}

void appendPositive(std::string& out, double x, int decimals) {
  decimals = std::max(decimals, 0);
  DecimalDigits shortest;
  if (x == 0) {
    shortest.count = 1;  // the single digit 0, exponent 0
  } else {
    shortest = shortestDigits(x);
  }
  const int e = shortest.exponent;
  const DigitSequence seq{e < 0 ? -e : 0, shortest.digits.data(), shortest.count};
  const int count = e < 0 ? decimals : e + decimals;

  constexpr int kStackDigits = 400;  // the largest double needs 309 integer digits
  char stackBuffer[kStackDigits];
  std::unique_ptr<char[]> heapBuffer;
  char* kept = stackBuffer;
  if (count + 1 > kStackDigits) {
    heapBuffer = std::make_unique<char[]>(static_cast<std::size_t>(count) + 1);
    kept = heapBuffer.get();
  }
  const int carry = roundDigits(seq, count, kept);
  const int integerDigits = e < 0 ? 0 : e + carry;
  if (integerDigits == 0) {
    out.push_back('0');
  } else {
    out.append(kept, static_cast<std::size_t>(integerDigits));
  }
  out.push_back('.');
  out.append(kept + integerDigits, static_cast<std::size_t>(decimals));
}

// Most doubles the report shows (coordinates, seconds) are below 2^53 with
// a binary point inside the significand. For them the rounding to at most
// three decimals can be read off the binary value: the shortest digits lie
// less than half a unit in the last place from it, so unless the value sits
// within that distance of a rounding boundary, both round the same way.
// Returns the length written, or 0, having written nothing, when it cannot
// decide.
template <int kDecimals>
std::size_t fromBinary(char* buffer, double x) {
  constexpr std::uint64_t kScale = kDecimals == 0 ? 1 : kDecimals == 1 ? 10 : kDecimals == 2 ? 100 : 1000;
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biasedExponent = static_cast<int>(bits >> 52);
  const int shift = 1075 - biasedExponent;
  if (biasedExponent == 0 || shift <= 0 || shift > 63) return 0;

  const std::uint64_t f = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const std::uint64_t scaled = f * kScale;  // below 2^63
  const std::uint64_t units = scaled >> shift;
  const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  // Half a unit in the last place of x is kScale / 2 in these units.
  const std::uint64_t distance = remainder > half ? remainder - half : half - remainder;
  if (distance < kScale) return 0;

  const std::uint64_t rounded = units + (remainder > half ? 1 : 0);
  char integer[kIntegerTextSize];
  const char* integerStart = unsignedDigitsBefore(integer + sizeof integer, rounded / kScale);
  const auto integerLength = static_cast<std::size_t>(integer + sizeof integer - integerStart);
  std::memcpy(buffer, integerStart, integerLength);
  char* at = buffer + integerLength;
  *at++ = '.';
  std::uint64_t rest = rounded % kScale;
  for (int i = kDecimals - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return integerLength + 1 + kDecimals;
}

std::size_t fromBinary(char* buffer, double x, int decimals) {
  switch (decimals) {
    case 0: return fromBinary<0>(buffer, x);
    case 1: return fromBinary<1>(buffer, x);
    case 2: return fromBinary<2>(buffer, x);
    case 3: return fromBinary<3>(buffer, x);
    default: return 0;
  }
}

std::size_t copyText(char* buffer, std::string_view text) {
  std::memcpy(buffer, text.data(), text.size());
  return text.size();
}

}  // namespace

void appendFixedDigitsFromShortest(std::string& out, double x, int decimals) {
  if (std::isnan(x)) {
    out.append("NaN");
    return;
  }
  if (std::signbit(x)) {
    out.push_back('-');
    x = -x;
  }
  if (std::isinf(x)) {
    out.append("Infinity");
    return;
  }
  appendPositive(out, x, decimals);
}

int roundDigits(const DigitSequence& seq, int count, char* kept) {
  const int available = seq.size() < count ? seq.size() : count;
  for (int i = 0; i < available; ++i) kept[i] = static_cast<char>('0' + seq.at(i));
  for (int i = available; i < count; ++i) kept[i] = '0';
  if (seq.size() <= count || !roundsUp(seq, count)) return 0;
  for (int i = count - 1; i >= 0; --i) {
    if (kept[i] != '9') {
      ++kept[i];
      return 0;
    }
    kept[i] = '0';
  }
  kept[0] = '1';
  for (int i = 1; i <= count; ++i) kept[i] = '0';
  return 1;
}

std::size_t shortFixedDigits(char* buffer, double x, int decimals) {
  if (std::isnan(x)) return copyText(buffer, "NaN");
  const std::size_t sign = std::signbit(x) ? copyText(buffer, "-") : 0;
  x = std::fabs(x);
  if (std::isinf(x)) return sign + copyText(buffer + sign, "Infinity");
  if (x == 0 && decimals >= 0 && decimals <= 3) return sign + copyText(buffer + sign, std::string_view("0.000", 2 + decimals));
  const std::size_t length = fromBinary(buffer + sign, x, decimals);
  return length == 0 ? 0 : sign + length;
}

void appendFixedDigits(std::string& out, double x, int decimals) {
  char buffer[kShortFixedSize];
  const std::size_t length = shortFixedDigits(buffer, x, decimals);
  if (length != 0) {
    out.append(buffer, length);
  } else {
    appendFixedDigitsFromShortest(out, x, decimals);
  }
}

}  // namespace tarvik
