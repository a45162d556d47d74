#include "report/printf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tarvik {
namespace {

struct PrintfRow {
  const char* expected;
  const char* format;
  std::vector<PrintfArg> args;
};

std::string formatted(const PrintfRow& row) {
  // The rows hold at most three arguments; the subset takes them in order.
  const std::string_view format = row.format;
  const auto& a = row.args;
  switch (a.size()) {
    case 0: return printfRuntime(format, {});
    case 1: return printfRuntime(format, {a[0]});
    case 2: return printfRuntime(format, {a[0], a[1]});
    default: return printfRuntime(format, {a[0], a[1], a[2]});
  }
}

TEST(PrintfText, RendersTheDirectivesOfTheReport) {
  const double nan = std::nan("");
  const PrintfRow rows[] = {
      {"plain text\n", "plain text\n", {}},
      {"42", "%d", {42}},
      {"2147483648", "%d", {std::uint32_t{2147483648u}}},
      {"4294967295", "%d", {std::uint32_t{4294967295u}}},
      {"-2147483648", "%d", {std::int32_t{-2147483647 - 1}}},
      {"-1", "%d", {std::int32_t{-1}}},
      {"00042", "%05d", {42}},
      {"00000", "%05d", {0}},
      {"99999", "%05d", {99999}},
      {"100000", "%05d", {100000}},
      {"-0012", "%05d", {-12}},
      {"07", "%02d", {7}},
      {"00", "%02d", {0}},
      {"1193046", "%02d", {1193046}},
      {"0.500", "%.3f", {0.5}},
      {"05.500", "%06.3f", {5.5}},
      {"59.983", "%06.3f", {59.9834}},
      {"123.457", "%06.3f", {123.4567}},
      {"-1.500", "%06.3f", {-1.5}},
      {"-0.500", "%06.3f", {-0.5}},
      {"-01.50", "%06.2f", {-1.5}},
      {"000NaN", "%06.3f", {nan}},
      {"Infinity", "%06.3f", {std::numeric_limits<double>::infinity()}},
      {"NaN", "%.3f", {nan}},
      {"   ab", "%5s", {"ab"}},
      {"  -12", "%5d", {-12}},
      // Arguments are inserted as they are, never read as formats.
      {"name %d%s%%.", "name %s.", {"%d%s%%"}},
      {"a 1 b 2.000 c x\n", "a %d b %.3f c %s\n", {1, 2.0, "x"}},
      {"(1.000,-2.250)", "(%.3f,%.3f)", {1.0, -2.25}},
      {"100%", "100%%", {}},
  };
  for (const PrintfRow& row : rows) {
    SCOPED_TRACE(std::string(row.format) + " -> " + row.expected);
    EXPECT_EQ(formatted(row), row.expected);
  }
}

TEST(PrintfText, RuntimeFormatsKeepWhatIsNoDirective) {
  EXPECT_EQ(printfRuntime("%x %d", {5}), "%x 5");
  EXPECT_EQ(printfRuntime("%d %d", {5}), "5 %d");
  EXPECT_EQ(printfRuntime("end %", {}), "end %");
}

// Formats written in the program are split while compiling; they must give
// what the same format gives at run time.
TEST(PrintfText, CompiledFormatsAgreeWithRuntimeOnes) {
  std::string line = "head ";
  appendPrintf<"#%d %s%s\n">(line, {-1, "Ann", " (admin)"});
  EXPECT_EQ(line, "head #-1 Ann (admin)\n");
  EXPECT_EQ((printfText<"frame %05d (%02d:%06.3f)">({3661u, 1, 1.0166666666666666})), "frame 03661 (01:01.017)");
  EXPECT_EQ((printfText<"%.3f%% of %s">({12.5, "100%d"})), "12.500% of 100%d");
  EXPECT_EQ(printfText<"no directive\n">({}), "no directive\n");
  EXPECT_EQ(printfText<"%d and %05d">({7}), "7 and %05d");
}

}  // namespace
}  // namespace tarvik
