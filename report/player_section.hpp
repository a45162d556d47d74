#pragma once

#include "model/replay.hpp"
#include "report/report_lines.hpp"

namespace tarvik {

// The heading "Players:" and one block per player in ascending signed id
// order.
void printPlayers(ReportLines& lines, const PlayerTable& players);

}  // namespace tarvik
