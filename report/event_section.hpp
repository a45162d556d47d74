#pragma once

#include <span>

#include "model/replay.hpp"
#include "report/report_lines.hpp"
#include "report/report_settings.hpp"
#include "report/run_scheduler.hpp"

namespace tarvik {

// The heading "Events:" and one line per action that the settings' event
// filter shows, in list order. A long replay has its lines formed on up to
// settings.threads threads; the bytes written are the same either way.
void printEvents(ReportLines& lines, const ReportSettings& settings, const Replay& replay);

// The same lines formed on `workers` threads from the runs that start at
// `runStarts` (the first at the start of the list), whatever the length of
// the replay.
void printEventsInRuns(ReportLines& lines, const ReportSettings& settings, const Replay& replay,
                       std::span<const ActionIterator> runStarts, unsigned workers);

}  // namespace tarvik
