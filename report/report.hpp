#pragma once

#include "io/writer.hpp"
#include "model/replay.hpp"
#include "report/report_settings.hpp"

namespace tarvik {

// Writes the plain-text report. A line that fails while it is formed throws
// UnhandledError and leaves nothing of itself in `out`.
void renderPlain(const ReportSettings& settings, const Replay& replay, Writer& out);

}  // namespace tarvik
