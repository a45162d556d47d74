#include "report/printf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

struct PrintfRow {
  std::string_view format;
  std::string expected;
  std::string formatted;
};

// Formats through the path the report lines take: the format is a template
// argument, split while compiling.
template <FormatLiteral F, class... Args>
PrintfRow row(std::string expected, Args... args) {
  return {F.view(), std::move(expected), printfText<F>({PrintfArg(args)...})};
}

TEST(PrintfText, RendersTheDirectivesOfTheReport) {
  const double nan = std::nan("");
  const PrintfRow rows[] = {
      row<"plain text\n">("plain text\n"),
      row<"%d">("42", 42),
      row<"%d">("2147483648", std::uint32_t{2147483648u}),
      row<"%d">("4294967295", std::uint32_t{4294967295u}),
      row<"%d">("-2147483648", std::int32_t{-2147483647 - 1}),
      row<"%d">("-1", std::int32_t{-1}),
      row<"%05d">("00042", 42),
      row<"%05d">("00000", 0),
      row<"%05d">("99999", 99999),
      row<"%05d">("100000", 100000),
      row<"%05d">("-0012", -12),
      row<"%02d">("07", 7),
      row<"%02d">("00", 0),
      row<"%02d">("1193046", 1193046),
      row<"%.3f">("0.500", 0.5),
      row<"%06.3f">("05.500", 5.5),
      row<"%06.3f">("59.983", 59.9834),
      row<"%06.3f">("123.457", 123.4567),
      row<"%06.3f">("-1.500", -1.5),
      row<"%06.3f">("-0.500", -0.5),
      row<"%06.2f">("-01.50", -1.5),
      row<"%06.3f">("000NaN", nan),
      row<"%06.3f">("Infinity", std::numeric_limits<double>::infinity()),
      row<"%.3f">("NaN", nan),
      // A value that needs the shortest digits, widened like any other.
      row<"%06.3f">("99999999999999990000000.000", 1e23),
      row<"%030.3f">("00099999999999999990000000.000", 1e23),
      row<"%030.3f">("-0099999999999999990000000.000", -1e23),
      row<"%30.3f">("   99999999999999990000000.000", 1e23),
      row<"%5s">("   ab", "ab"),
      row<"%5d">("  -12", -12),
      // Arguments are inserted as they are, never read as formats.
      row<"name %s.">("name %d%s%%.", "%d%s%%"),
      row<"a %d b %.3f c %s\n">("a 1 b 2.000 c x\n", 1, 2.0, "x"),
      row<"(%.3f,%.3f)">("(1.000,-2.250)", 1.0, -2.25),
      row<"frame %05d (%02d:%06.3f)">("frame 03661 (01:01.017)", 3661u, 1, 1.0166666666666666),
      row<"%.3f%% of %s">("12.500% of 100%d", 12.5, "100%d"),
      row<"100%%">("100%"),
      // A directive without an argument left stays as written.
      row<"%d and %05d">("7 and %05d", 7),
  };
  for (const PrintfRow& r : rows) {
    SCOPED_TRACE(std::string(r.format) + " -> " + r.expected);
    EXPECT_EQ(r.formatted, r.expected);
  }
}

TEST(PrintfText, AppendsToTheTextSoFar) {
  std::string line = "head ";
  appendPrintf<"#%d %s%s\n">(line, {-1, "Ann", " (admin)"});
  EXPECT_EQ(line, "head #-1 Ann (admin)\n");
}

}  // namespace
}  // namespace tarvik
