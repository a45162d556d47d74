#include "report/timestamp.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "timestamp_reference.hpp"

namespace tarvik {
namespace {

// Line starts are written digit by digit, the seconds in whole numbers,
// rather than through the printf route and double arithmetic; the two must
// agree on every frame, in every format: every frame of the first hours,
// frames spread over the whole range, the last ones, and those where the
// number of digits changes.
TEST(TimestampCache, LineStartsAgreeWithThePrintfRoute) {
  std::vector<std::uint32_t> frames;
  for (std::uint32_t frame = 0; frame < 400000; ++frame) frames.push_back(frame);
  for (std::uint32_t frame = 400000; frame < 4294000000u; frame += 999983) frames.push_back(frame);
  for (std::uint32_t frame = 4294967295u - 5000; frame != 0; ++frame) frames.push_back(frame);
  // Each change in the number of digits.
  for (std::uint64_t power = 10; power <= 1000000000; power *= 10) {
    for (const std::uint64_t frame : {power - 1, power, power + 1}) frames.push_back(static_cast<std::uint32_t>(frame));
  }
  for (const TimeFormat format : {TimeFormat::Frame, TimeFormat::Second, TimeFormat::Both}) {
    TimestampCache cache(format);
    std::string expected;
    for (const std::uint32_t frame : frames) {
      expected.clear();
      reference::appendTimestamp(expected, format, frame);
      expected += ": ";
      ASSERT_EQ(cache.lineStart(frame).view(), expected) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace tarvik
