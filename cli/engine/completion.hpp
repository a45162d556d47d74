#pragma once

// Shell completion for bash: the script that hooks the program into bash,
// and the answer to the queries that script makes. The three options that
// drive it belong to the engine and never show in a page.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/engine/command_line.hpp"

namespace tarvik {

bool isCompletionOption(std::string_view longName);

// The completion options found on a command line.
struct CompletionRequest {
  std::optional<std::string> scriptPath;
  std::optional<std::size_t> index;
  std::vector<std::string> words;

  // Takes one completion option word (`text`) named `name` with its value.
  std::optional<CommandLineError> take(std::string_view name, std::string_view text,
                                 std::optional<std::string_view> value);
  bool requested() const { return scriptPath || index || !words.empty(); }
};

// What word `index` of `words` (the command line being typed, the program
// first) may become: option names, an option's known values, or file names.
std::vector<std::string> completionCandidates(const ParserView& parser, std::span<const std::string> words,
                                              std::size_t index);

// The script or the candidates, one per line.
std::string completionOutput(const ParserView& parser, std::string_view programName,
                             const CompletionRequest& request);

}  // namespace tarvik
