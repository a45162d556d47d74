#include "report/utf8.hpp"

#include <cstdint>

namespace tarvik {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The bytes of one step from `at`: how many it consumes and whether they are
// a valid character (copied as they are) or a U+FFFD.
struct Step {
  std::size_t length;
  bool valid;
};

// How many continuation bytes follow `at` (up to `wanted`), before the text
// ends or a byte that is not a continuation.
std::size_t continuationsAfter(std::string_view bytes, std::size_t at, std::size_t wanted) {
  std::size_t found = 0;
  while (found < wanted && at + 1 + found < bytes.size() &&
         isContinuation(static_cast<std::uint8_t>(bytes[at + 1 + found]))) {
    ++found;
  }
  return found;
}

std::uint32_t payload(std::string_view bytes, std::size_t at, std::size_t length, std::uint8_t leadMask) {
  std::uint32_t value = static_cast<std::uint8_t>(bytes[at]) & leadMask;
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<std::uint8_t>(bytes[at + i]) & 0x3F);
  return value;
}

Step multiByteStep(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(bytes[at]);
  if (lead < 0xC0 || lead > 0xF7) return {1, false};
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  const std::size_t found = continuationsAfter(bytes, at, length - 1);
  // A missing or bad continuation ends the malformed part before it.
  if (found < length - 1) return {found + 1, false};
  const std::uint32_t v = payload(bytes, at, length, length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  if (length == 2) return v >= 0x80 ? Step{2, true} : Step{1, false};
  if (length == 3) return {3, (v >= 0x800 && v < 0xD800) || (v > 0xDFFF && v < 0xFFFE)};
  return {4, v >= 0x10000 && v <= 0x10FFFF};
}

}  // namespace

void appendDecodedByteText(std::string& out, std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Copy a run of ASCII and valid sequences in one piece.
    std::size_t runEnd = at;
    Step step{0, true};
    while (runEnd < bytes.size()) {
      if (static_cast<std::uint8_t>(bytes[runEnd]) < 0x80) {
        ++runEnd;
        continue;
      }
      step = multiByteStep(bytes, runEnd);
      if (!step.valid) break;
      runEnd += step.length;
    }
    out.append(bytes.substr(at, runEnd - at));
    if (runEnd == bytes.size()) return;
    out.append(kReplacement);
    at = runEnd + step.length;
  }
}

std::string decodeByteText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  appendDecodedByteText(text, bytes);
  return text;
}

}  // namespace tarvik
