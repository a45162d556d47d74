#pragma once

#include <cstdint>

#include "model/replay.hpp"
#include "report/report_lines.hpp"

namespace tarvik {

// Minutes and seconds of a frame count at 60 frames a second. The seconds are
// computed in double arithmetic exactly as the report has always shown them.
struct MinutesSeconds {
  std::int64_t minutes = 0;
  double seconds = 0;
};
MinutesSeconds minutesSeconds(std::uint32_t frames);

void printHeader(ReportLines& lines, const Replay& replay);
void printRoom(ReportLines& lines, const Room& room);
void printInProgress(ReportLines& lines, const Replay& replay);

}  // namespace tarvik
