#pragma once

// The texts the engine shows: the usage line, the error page and the help
// page, each with plain "\n" line feeds.

#include <string>
#include <string_view>

#include "cli/engine/command_line.hpp"

namespace tarvik {

// An empty message leaves only the usage line.
std::string errorPage(const ParserView& parser, std::string_view programName, std::string_view message);

std::string helpPage(const ParserView& parser, std::string_view programName);

}  // namespace tarvik
