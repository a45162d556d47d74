#pragma once

#include <string>

#include "cli/platform.hpp"

namespace tarvik {

// "<path>: openFile: <kind> (<description>)", the message of a replay file
// that could not be opened.
std::string openFailureMessage(const std::string& path, const OpenFailure& failure);

// "<stdout>: hPutBuf: <kind> (<description>)", the message of a report that
// standard output refused with the system error number `errorNumber`.
std::string outputFailureMessage(int errorNumber);

}  // namespace tarvik
