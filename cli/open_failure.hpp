#pragma once

#include <string>

#include "cli/platform.hpp"

namespace tarvik {

// "<path>: openFile: <kind> (<description>)", the message of a replay file
// that could not be opened.
std::string openFailureMessage(const std::string& path, const OpenFailure& failure);

}  // namespace tarvik
