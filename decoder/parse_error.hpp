#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The four kinds of error message, in the order they are rendered.
enum class MessageKind : std::uint8_t {
  SysUnExpect,  // what the reader met; an empty text means the end of input
  UnExpect,
  Expect,  // what was expected
  Message,  // a plain message
};

struct ErrorMessage {
  MessageKind kind = MessageKind::Message;
  std::string text;
};

// Where a parse error stands: the source name, and the line and column that
// the bytes read before it lead to.
struct SourcePos {
  std::string sourceName;
  std::int32_t line = 1;
  std::int32_t column = 1;
};

// A positioned parse error; no messages means an unknown error.
struct ParseError {
  std::string sourceName;
  std::int32_t line = 1;
  std::int32_t column = 1;
  std::vector<ErrorMessage> messages;
};

// The error of two steps in sequence: the one that stands further on, or,
// at the same position, the messages of both (the earlier's first). An error
// without messages gives way to one with messages.
ParseError mergeErrors(ParseError earlier, ParseError later);

// A label on a reader that failed without consuming: its expectations are
// replaced by the one label.
void relabelError(ParseError& error, std::string_view label);

// The text printed after "Parsing failed: ": the position, ":" and one line
// (each preceded by a line feed) for the unexpected, expected and plain
// messages; no trailing line end.
std::string renderParseError(const ParseError& error);

}  // namespace tarvik
