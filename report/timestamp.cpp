#include "report/timestamp.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

#include "report/printf.hpp"

namespace tarvik {

MinutesSeconds minutesSeconds(std::uint32_t frames) {
  const double totalSeconds = static_cast<double>(frames) / 60.0;
  const auto minutes = static_cast<std::int64_t>(std::floor(totalSeconds / 60.0));
  return {minutes, totalSeconds - static_cast<double>(minutes * 60)};
}

void appendTimestamp(std::string& out, TimeFormat format, std::uint32_t frame) {
  switch (format) {
    case TimeFormat::Frame: appendPrintf<"frame %05d">(out, {frame}); return;
    case TimeFormat::Second: {
      const MinutesSeconds time = minutesSeconds(frame);
      appendPrintf<"(%02d:%06.3f)">(out, {time.minutes, time.seconds});
      return;
    }
    case TimeFormat::Both: {
      const MinutesSeconds time = minutesSeconds(frame);
      appendPrintf<"frame %05d (%02d:%06.3f)">(out, {frame, time.minutes, time.seconds});
      return;
    }
  }
}

namespace {

// At least `width` digits, zeros in front, written in place: the digits of
// a stamp are few, and a copy of a variable count costs more than they do.
char* writeZeroPadded(char* out, std::uint32_t value, std::size_t width) {
  std::size_t length = 1;
  for (std::uint32_t rest = value / 10; rest != 0; rest /= 10) ++length;
  if (length < width) length = width;
  char* const end = out + length;
  for (char* at = end; at != out; value /= 10) *--at = static_cast<char>('0' + value % 10);
  return end;
}

char* writeText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// "(mm:ss.sss)" in whole numbers. The seconds of a frame count are a whole
// number of thirds of a millisecond, never halfway between two thousandths,
// and the double arithmetic of minutesSeconds errs by less than a millionth
// of that even at the last 32-bit frame: both round to the same text.
char* writeMinutesSeconds(char* out, std::uint32_t frame) {
  constexpr std::uint32_t kFramesPerMinute = 60 * 60;
  const std::uint32_t millis = (frame % kFramesPerMinute * 50 + 1) / 3;  // 1000/60 per frame, rounded
  *out++ = '(';
  out = writeZeroPadded(out, frame / kFramesPerMinute, 2);
  *out++ = ':';
  out = writeZeroPadded(out, millis / 1000, 2);
  *out++ = '.';
  out = writeZeroPadded(out, millis % 1000, 3);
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
