#include "decoder/parse_error.hpp"

#include <algorithm>
#include <tuple>

namespace tarvik {
namespace {

std::vector<std::string_view> textsOf(const std::vector<ErrorMessage>& messages, MessageKind kind) {
  std::vector<std::string_view> texts;
  for (const ErrorMessage& m : messages) {
    if (m.kind == kind) texts.push_back(m.text);
  }
  return texts;
}

// "a", "a or b", "a, b or c".
std::string joinedWithOr(const std::vector<std::string_view>& texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i != 0) joined += i + 1 == texts.size() ? " or " : ", ";
    joined += texts[i];
  }
  return joined;
}

// Empty and repeated texts are dropped; the prefix, if any, is separated by
// a blank; nothing left gives an empty line.
std::string listLine(std::string_view prefix, const std::vector<std::string_view>& texts) {
  std::vector<std::string_view> kept;
  for (std::string_view text : texts) {
    if (!text.empty() && std::find(kept.begin(), kept.end(), text) == kept.end()) kept.push_back(text);
  }
  if (kept.empty()) return {};
  if (prefix.empty()) return joinedWithOr(kept);
  return std::string(prefix) + " " + joinedWithOr(kept);
}

std::string systemLine(const std::vector<ErrorMessage>& messages) {
  const auto unexpected = textsOf(messages, MessageKind::UnExpect);
  const auto system = textsOf(messages, MessageKind::SysUnExpect);
  if (!unexpected.empty() || system.empty()) return {};
  if (system.front().empty()) return "unexpected end of input";
  return "unexpected " + std::string(system.front());
}

void appendPosition(std::string& out, const ParseError& error) {
  if (!error.sourceName.empty()) {
    out += '"';
    out += error.sourceName;
    out += "\" ";
  }
  out += "(line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ")";
}

}  // namespace

ParseError mergeErrors(ParseError earlier, ParseError later) {
  if (later.messages.empty() && !earlier.messages.empty()) return earlier;
  if (earlier.messages.empty() && !later.messages.empty()) return later;
  const auto at = [](const ParseError& e) { return std::tie(e.sourceName, e.line, e.column); };
  if (at(earlier) == at(later)) {
    earlier.messages.insert(earlier.messages.end(), std::make_move_iterator(later.messages.begin()),
                            std::make_move_iterator(later.messages.end()));
    return earlier;
  }
  return at(earlier) > at(later) ? earlier : later;
}

void relabelError(ParseError& error, std::string_view label) {
  std::erase_if(error.messages, [](const ErrorMessage& m) { return m.kind == MessageKind::Expect; });
  error.messages.push_back({MessageKind::Expect, std::string(label)});
}

std::string renderParseError(const ParseError& error) {
  std::string out;
  appendPosition(out, error);
  out += ':';
  if (error.messages.empty()) return out + "unknown parse error";

  const std::string lines[] = {
      systemLine(error.messages),
      listLine("unexpected", textsOf(error.messages, MessageKind::UnExpect)),
      listLine("expecting", textsOf(error.messages, MessageKind::Expect)),
      listLine("", textsOf(error.messages, MessageKind::Message)),
  };
  std::vector<std::string_view> written;
  for (const std::string& line : lines) {
    if (line.empty() || std::find(written.begin(), written.end(), line) != written.end()) continue;
    written.push_back(line);
    out += '\n';
    out += line;
  }
  return out;
}

}  // namespace tarvik
