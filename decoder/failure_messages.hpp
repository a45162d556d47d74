#pragma once

#include <string_view>

#include "decoder/byte_reader.hpp"
#include "decoder/parse_error.hpp"
#include "decoder/result.hpp"

namespace tarvik {

// The label of each of the 14 zero bytes: the quoted form of a zero byte.
inline constexpr const char* kZeroByteLabel = "\"\\NUL\"";

// The parse error a failure stands for, at `where`.
ParseError describeFailure(const Failure& failure, LineColumn where, std::string_view sourceName);

}  // namespace tarvik
