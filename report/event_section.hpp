#pragma once

#include "model/replay.hpp"
#include "report/report_lines.hpp"
#include "report/report_settings.hpp"

namespace tarvik {

// The heading "Events:" and one line per action that the settings' event
// filter shows, in list order.
void printEvents(ReportLines& lines, const ReportSettings& settings, const Replay& replay);

}  // namespace tarvik
