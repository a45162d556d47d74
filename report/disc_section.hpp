#pragma once

#include <vector>

#include "model/replay.hpp"
#include "report/report_lines.hpp"

namespace tarvik {

// "Discs: none." for an empty list, else the heading "Discs:" and one block
// per disc in list order.
void printDiscs(ReportLines& lines, const DiscList& discs);

}  // namespace tarvik
