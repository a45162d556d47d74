#pragma once

#include <cstdint>
#include <string>

#include "report/padded_text.hpp"
#include "report/report_settings.hpp"

namespace tarvik {

// Minutes and seconds of a frame count at 60 frames a second. The seconds are
// computed in double arithmetic exactly as the report has always shown them.
struct MinutesSeconds {
  std::int64_t minutes = 0;
  double seconds = 0;
};
MinutesSeconds minutesSeconds(std::uint32_t frames);

// Room for the start of any event line: the longest stamp, of the last 32-bit
// frame in both formats, and ": " take 35 bytes.
inline constexpr std::size_t kLineStartSize = 48;
using LineStart = PaddedText<kLineStartSize>;

// Remembers the start of the event lines of the last frame asked for, the
// stamp and ": ": the actions of one frame (often many disc moves) share it.
class TimestampCache {
 public:
  explicit TimestampCache(TimeFormat format) : format_(format) {}

  [[nodiscard]] const LineStart& lineStart(std::uint32_t frame) {
    if (filled_ && frame == frame_) return lineStart_;
    return formLineStart(frame);
  }

 private:
  const LineStart& formLineStart(std::uint32_t frame);

  TimeFormat format_;
  bool filled_ = false;
  std::uint32_t frame_ = 0;
  LineStart lineStart_;
};

}  // namespace tarvik
