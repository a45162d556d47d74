#include "report/timestamp.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace tarvik {

MinutesSeconds minutesSeconds(std::uint32_t frames) {
  const double totalSeconds = static_cast<double>(frames) / 60.0;
  const auto minutes = static_cast<std::int64_t>(std::floor(totalSeconds / 60.0));
  return {minutes, totalSeconds - static_cast<double>(minutes * 60)};
}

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

// "ss.sss" for each frame of a minute. The seconds of a frame count are a
// whole number of thirds of a millisecond, never halfway between two
// thousandths, and the double arithmetic of minutesSeconds errs by less
// than a millionth of that even at the last 32-bit frame: both round to the
// same text.
constexpr std::size_t kFramesPerMinute = 60 * 60;
constexpr std::size_t kSecondsSize = 6;
constexpr std::array<char, kFramesPerMinute * kSecondsSize> kSecondsOfFrame = [] {
  std::array<char, kFramesPerMinute * kSecondsSize> texts{};
  for (std::size_t frame = 0; frame < kFramesPerMinute; ++frame) {
    const std::size_t millis = (frame * 50 + 1) / 3;  // 1000/60 per frame, rounded
    const std::size_t digits[] = {millis / 10000, millis / 1000 % 10, millis / 100 % 10, millis / 10 % 10, millis % 10};
    char* text = &texts[frame * kSecondsSize];
    text[0] = static_cast<char>('0' + digits[0]);
    text[1] = static_cast<char>('0' + digits[1]);
    text[2] = '.';
    text[3] = static_cast<char>('0' + digits[2]);
    text[4] = static_cast<char>('0' + digits[3]);
    text[5] = static_cast<char>('0' + digits[4]);
  }
  return texts;
}();

std::size_t digitCount(std::uint32_t value) {
  std::size_t count = 1;
  for (std::uint32_t bound = 10; count < 10 && value >= bound; bound *= 10) ++count;
  return count;
}

// At least `width` digits, zeros in front, written in place from the end.
char* writeZeroPadded(char* out, std::uint32_t value, std::size_t width) {
  char* const end = out + std::max(digitCount(value), width);
  char* at = end;
  for (; value >= 100; value /= 100) {
    at -= 2;
    std::memcpy(at, &kDigitPairs[2 * (value % 100)], 2);
  }
  if (value >= 10) {
    at -= 2;
    std::memcpy(at, &kDigitPairs[2 * value], 2);
  } else {
    *--at = static_cast<char>('0' + value);
  }
  while (at != out) *--at = '0';
  return end;
}

char* writeText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// "(mm:ss.sss)"
char* writeMinutesSeconds(char* out, std::uint32_t frame) {
  *out++ = '(';
  out = writeZeroPadded(out, frame / kFramesPerMinute, 2);
  *out++ = ':';
  std::memcpy(out, &kSecondsOfFrame[frame % kFramesPerMinute * kSecondsSize], kSecondsSize);
  out += kSecondsSize;
  *out++ = ')';
  return out;
}

// The stamp and ": ", at most kLineStartSize bytes.
char* writeLineStart(char* out, TimeFormat format, std::uint32_t frame) {
  if (format != TimeFormat::Second) {
    out = writeZeroPadded(writeText(out, "frame "), frame, 5);
    if (format == TimeFormat::Both) *out++ = ' ';
  }
  if (format != TimeFormat::Frame) out = writeMinutesSeconds(out, frame);
  return writeText(out, ": ");
}

}  // namespace

const LineStart& TimestampCache::formLineStart(std::uint32_t frame) {
  char* const slot = lineStart_.slot();
  lineStart_.setSize(static_cast<std::size_t>(writeLineStart(slot, format_, frame) - slot));
  frame_ = frame;
  filled_ = true;
  return lineStart_;
}

}  // namespace tarvik
