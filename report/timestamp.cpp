#include "report/timestamp.hpp"

#include "report/header_section.hpp"
#include "report/printf.hpp"

namespace tarvik {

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

const std::string& TimestampCache::stamp(std::uint32_t frame) {
  if (!filled_ || frame != frame_) {
    text_.clear();
    appendTimestamp(text_, format_, frame);
    frame_ = frame;
    filled_ = true;
  }
  return text_;
}

}  // namespace tarvik
