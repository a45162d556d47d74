#include "cli/engine/completion.hpp"

#include <algorithm>
#include <charconv>

#include "cli/engine/pages.hpp"
#include "platform/platform.hpp"

namespace tarvik {
namespace {

constexpr std::string_view kScriptOption = "bash-completion-script";
constexpr std::string_view kIndexOption = "bash-completion-index";
constexpr std::string_view kWordOption = "bash-completion-word";

std::optional<std::size_t> readIndex(std::string_view value) {
  std::size_t index = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, index);
  if (value.empty() || error != std::errc() || stop != end) return std::nullopt;
  return index;
}

// The option item whose value word `word` is when it follows `option`.
const ItemView* optionTakingValue(const ParserView& parser, std::string_view option) {
  const Word word = classifyWord(option);
  if (word.attachedValue) return nullptr;
  for (const ItemView& item : parser.items) {
    if (item.kind != ItemKind::OptReader || item.visibility == Visibility::Internal) continue;
    if (namesMatch(item.names, word)) return &item;
  }
  return nullptr;
}

void addIfPrefixed(std::vector<std::string>& candidates, std::string_view candidate, std::string_view typed) {
  if (candidate.starts_with(typed)) candidates.emplace_back(candidate);
}

std::vector<std::string> optionNames(const ParserView& parser, std::string_view typed) {
  std::vector<std::string> names;
  for (const ItemView& item : parser.items) {
    if (item.visibility == Visibility::Internal) continue;
    if (item.names.shortName != '\0') addIfPrefixed(names, std::string{'-', item.names.shortName}, typed);
    if (!item.names.longName.empty()) addIfPrefixed(names, "--" + std::string(item.names.longName), typed);
  }
  return names;
}

// Hidden entries only when the typed name asks for them, as shells do.
std::vector<std::string> fileNames(std::string_view typed) {
  const auto separator = std::find_if(typed.rbegin(), typed.rend(), isFolderSeparator);
  const std::string directory(typed.begin(), separator.base());
  const std::string_view prefix = typed.substr(directory.size());
  std::vector<std::string> names;
  for (const std::string& name : directoryEntries(directory.empty() ? "." : directory)) {
    if (!name.starts_with(prefix) || (name.starts_with('.') && !prefix.starts_with('.'))) continue;
    names.push_back(directory + name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The bash script that completes `programName` by calling `toolPath`.
std::string completionScript(std::string_view programName, std::string_view toolPath) {
  const std::string name(programName);
  std::string script;
  script += "_" + name + "()\n";
  script += "{\n";
  script += "    local cmdline\n";
  script += "    CMDLINE=(--bash-completion-index $COMP_CWORD)\n";
  script += "\n";
  script += "    for arg in ${COMP_WORDS[@]}; do\n";
  script += "        CMDLINE=(${CMDLINE[@]} --bash-completion-word $arg)\n";
  script += "    done\n";
  script += "\n";
  script += "    COMPREPLY=( $(" + std::string(toolPath) + " \"${CMDLINE[@]}\") )\n";
  script += "}\n";
  script += "\n";
  script += "complete -o filenames -F _" + name + " " + name + "\n";
  return script;
}

}  // namespace

bool isCompletionOption(std::string_view longName) {
  return longName == kScriptOption || longName == kIndexOption || longName == kWordOption;
}

std::optional<CommandLineError> CompletionRequest::take(std::string_view name, std::string_view text,
                                                  std::optional<std::string_view> value) {
  if (!value) return CommandLineError{};
  if (name == kWordOption) {
    words.emplace_back(*value);
  } else if (name == kScriptOption) {
    if (scriptPath) return invalidWord(text);
    scriptPath.emplace(*value);
  } else {
    if (index) return invalidWord(text);
    index = readIndex(*value);
    if (!index) return CommandLineError{CommandLineErrorKind::ErrorMsg, "Invalid completion index `" + std::string(*value) + "'"};
  }
  return std::nullopt;
}

std::vector<std::string> completionCandidates(const ParserView& parser, std::span<const std::string> words,
                                              std::size_t index) {
  if (index == 0) return {};
  const std::string_view typed = index < words.size() ? std::string_view(words[index]) : std::string_view();
  const ItemView* valueOf = nullptr;
  for (std::size_t at = 1; at < index && at < words.size(); ++at) {
    const ItemView* item = optionTakingValue(parser, words[at]);
    if (item == nullptr) continue;
    if (at + 1 == index) valueOf = item;
    ++at;  // the option's value
  }
  if (valueOf != nullptr && !valueOf->valueCompletions.empty()) {
    std::vector<std::string> values;
    for (std::string_view value : valueOf->valueCompletions) addIfPrefixed(values, value, typed);
    return values;
  }
  if (valueOf == nullptr && typed.starts_with('-')) return optionNames(parser, typed);
  return fileNames(typed);
}

std::string completionOutput(const ParserView& parser, std::string_view programName,
                             const CompletionRequest& request) {
  if (request.scriptPath) return completionScript(programName, *request.scriptPath);
  if (!request.index) return {};
  std::string lines;
  for (const std::string& candidate : completionCandidates(parser, request.words, *request.index)) {
    lines += candidate;
    lines += '\n';
  }
  return lines;
}

}  // namespace tarvik
