#pragma once

#include <cstdint>
#include <string>

#include "report/printf.hpp"
#include "report/report_settings.hpp"
#include "report/timestamp.hpp"

namespace tarvik::reference {

// The time stamp of an event line formed through the printf subset and the
// double arithmetic of minutesSeconds: "frame 03661", "(01:01.017)" or both.
// The report writes line starts digit by digit from tables; the tests hold
// them to this.
inline void appendTimestamp(std::string& out, TimeFormat format, std::uint32_t frame) {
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

}  // namespace tarvik::reference
