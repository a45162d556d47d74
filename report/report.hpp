#pragma once

#include "cli/options.hpp"
#include "model/replay.hpp"
#include "report/writer.hpp"

namespace tarvik {

// Writes the plain-text report. A line that fails while it is formed throws
// UnhandledError and leaves nothing of itself in `out`.
void renderPlain(const Opts& opts, const Replay& replay, Writer& out);

}  // namespace tarvik
