#pragma once

#include <cstdint>

#include "decoder/byte_reader.hpp"
#include "decoder/result.hpp"

namespace tarvik {

// A step that failed without reading anything expects `label` instead of
// what it expected itself. Failures after reading pass unchanged.
template <typename Step>
auto labelled(ByteReader& in, const char* label, Step step) -> decltype(step()) {
  const std::uint64_t start = in.offset();
  auto result = step();
  if (!result.ok() && in.offset() == start) {
    Failure failure = result.failure();
    failure.expecting = label;
    return failure;
  }
  return result;
}

// Runs `step` n times (nothing for n of 0 or less), handing each value to
// `use` in reading order.
template <typename Step, typename Use>
Status count(std::int32_t n, Step step, Use use) {
  for (std::int32_t i = 0; i < n; ++i) {
    auto result = step();
    if (!result.ok()) return result.failure();
    use(std::move(result).value());
  }
  return Done{};
}

// Runs `step` until it fails. A failure without reading ends the repetition
// successfully; a failure after reading is the repetition's failure.
template <typename Step, typename Use>
Status many(ByteReader& in, Step step, Use use) {
  for (;;) {
    const std::uint64_t start = in.offset();
    auto result = step();
    if (!result.ok()) {
      if (in.offset() == start) return Done{};
      return result.failure();
    }
    use(std::move(result).value());
  }
}

}  // namespace tarvik
