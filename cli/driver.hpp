#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "io/writer.hpp"

namespace tarvik {

// One run of the tool: the command-line words (the program's own name
// first) in, the report and messages out through the two writers, the exit
// status returned.
int runTarvik(std::span<const std::string> words, Writer& out, Writer& err);

// The same with the most memory the decoded replay may take, in bytes;
// runTarvik above allows half of the machine's memory (and no more than
// half of a 32-bit process's address space). A replay that needs more ends
// the run as when memory runs out.
int runTarvik(std::span<const std::string> words, Writer& out, Writer& err, std::uint64_t memoryLimit);

// The exit status once everything has been handed to standard output: when
// the system refused some of it (`outputError`, its error number), a run that
// had ended well fails after all, with one line on standard error saying why.
int statusAfterOutput(std::span<const std::string> words, int status, std::optional<int> outputError,
                      Writer& err);

}  // namespace tarvik
