#include "report/timestamp.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "model/integer_text.hpp"

namespace tarvik {

MinutesSeconds minutesSeconds(std::uint32_t frames) {
  const double totalSeconds = static_cast<double>(frames) / 60.0;
  const auto minutes = static_cast<std::int64_t>(std::floor(totalSeconds / 60.0));
  return {minutes, totalSeconds - static_cast<double>(minutes * 60)};
}

namespace {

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

// At least `width` digits, zeros in front.
char* writeZeroPadded(char* out, std::uint32_t value, std::size_t width) {
  char digits[kIntegerTextSize];
  char* const end = digits + sizeof digits;
  const char* const start = unsignedDigitsBefore(end, value);
  const auto count = static_cast<std::size_t>(end - start);
  for (std::size_t zeros = count; zeros < width; ++zeros) *out++ = '0';
  std::memcpy(out, start, count);
  return out + count;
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
