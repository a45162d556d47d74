#pragma once

#include "cli/options.hpp"
#include "model/replay.hpp"
#include "report/report_lines.hpp"

namespace tarvik {

// The heading "Events:" and one line per action that passes the filter
// (`eventTypes`, every action when it is empty), in list order.
void printEvents(ReportLines& lines, const Opts& opts, const Replay& replay);

}  // namespace tarvik
