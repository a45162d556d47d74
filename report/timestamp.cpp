#include "report/timestamp.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

#include "report/fixed_digits.hpp"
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
char* writeZeroPadded(char* out, std::uint64_t value, std::size_t width) {
  std::size_t length = 1;
  for (std::uint64_t rest = value / 10; rest != 0; rest /= 10) ++length;
  if (length < width) length = width;
  char* const end = out + length;
  for (char* at = end; at != out; value /= 10) *--at = static_cast<char>('0' + value % 10);
  return end;
}

char* writeText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// "(mm:ss.sss)", or nullptr when the seconds need the long way of forming
// (they are negative, or their three decimals need the shortest digits).
char* writeMinutesSeconds(char* out, std::uint32_t frame) {
  const MinutesSeconds time = minutesSeconds(frame);
  char seconds[kShortFixedSize];
  const std::size_t length = shortFixedDigits(seconds, time.seconds, 3);
  if (length < 5 || length > 6 || seconds[0] == '-' || time.minutes < 0) return nullptr;
  *out++ = '(';
  out = writeZeroPadded(out, static_cast<std::uint64_t>(time.minutes), 2);
  *out++ = ':';
  if (length == 5) *out++ = '0';  // "%06.3f"
  for (std::size_t i = 0; i < length; ++i) *out++ = seconds[i];
  *out++ = ')';
  return out;
}

// The stamp and ": " written straight into the slot, or nullptr as above.
char* writeLineStart(char* out, TimeFormat format, std::uint32_t frame) {
  if (format != TimeFormat::Second) {
    out = writeZeroPadded(writeText(out, "frame "), frame, 5);
    if (format == TimeFormat::Both) *out++ = ' ';
  }
  if (format != TimeFormat::Frame) out = writeMinutesSeconds(out, frame);
  return out == nullptr ? nullptr : writeText(out, ": ");
}

}  // namespace

// Most stamps are written directly; the printf route covers the rest.
const LineStart& TimestampCache::formLineStart(std::uint32_t frame) {
  char* const slot = lineStart_.slot();
  if (char* end = writeLineStart(slot, format_, frame); end != nullptr) {
    lineStart_.setSize(static_cast<std::size_t>(end - slot));
  } else {
    text_.clear();
    appendTimestamp(text_, format_, frame);
    text_.append(": ");
    // Always fits: the slot has room for the longest stamp.
    static_cast<void>(lineStart_.assign(text_));
  }
  frame_ = frame;
  filled_ = true;
  return lineStart_;
}

}  // namespace tarvik
