#pragma once

#include <span>
#include <string>

#include "report/writer.hpp"

namespace tarvik {

// One run of the tool: the command-line words (the program's own name
// first) in, the report and messages out through the two writers, the exit
// status returned.
int runTarvik(std::span<const std::string> words, Writer& out, Writer& err);

}  // namespace tarvik
