#include "report/timestamp.hpp"

#include <cmath>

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

const LineStart& TimestampCache::lineStart(std::uint32_t frame) {
  if (!filled_ || frame != frame_) {
    text_.clear();
    appendTimestamp(text_, format_, frame);
    text_.append(": ");
    // Always fits: the slot has room for the longest stamp.
    static_cast<void>(lineStart_.assign(text_));
    frame_ = frame;
    filled_ = true;
  }
  return lineStart_;
}

}  // namespace tarvik
