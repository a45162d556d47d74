#pragma once

#include "model/replay.hpp"
#include "report/report_lines.hpp"

namespace tarvik {

void printHeader(ReportLines& lines, const Replay& replay);
void printRoom(ReportLines& lines, const Room& room);
void printInProgress(ReportLines& lines, const Replay& replay);

}  // namespace tarvik
