#include "decoder/failure_messages.hpp"

#include <string>

#include "model/quoted_text.hpp"

namespace tarvik {
namespace {

std::string quotedBytes(const Failure& failure, std::size_t count) {
  std::string quoted;
  appendQuoted(quoted, std::string_view(reinterpret_cast<const char*>(failure.bytes.data()), count));
  return quoted;
}

ErrorMessage messageOf(const Failure& failure) {
  const unsigned detail = failure.bytes[0];
  switch (failure.kind) {
    case FailureKind::EndOfInput: return {MessageKind::SysUnExpect, ""};
    case FailureKind::UnexpectedByte: return {MessageKind::SysUnExpect, quotedBytes(failure, 1)};
    case FailureKind::BadMagic:
      return {MessageKind::Message,
              "Did not find correct HBR header. Expected HBRP, found " + quotedBytes(failure, 4)};
    case FailureKind::BadBool:
      return {MessageKind::Message, "Unexpected value for boolean: " + std::to_string(detail)};
    case FailureKind::CustomStadium: return {MessageKind::Message, "Custom stadiums not handled yet!"};
    case FailureKind::UnknownEventType:
      return {MessageKind::Message, "heh non-exhaustive match for " + std::to_string(detail)};
  }
  return {MessageKind::Message, ""};
}

}  // namespace

ParseError describeFailure(const Failure& failure, LineColumn where, std::string_view sourceName) {
  ParseError error;
  error.sourceName = std::string(sourceName);
  error.line = static_cast<std::int32_t>(where.line);
  error.column = static_cast<std::int32_t>(where.column);
  error.messages.push_back(messageOf(failure));
  if (failure.expecting != nullptr) relabelError(error, failure.expecting);
  return error;
}

}  // namespace tarvik
