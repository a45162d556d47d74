#include "decoder/parse_error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/decoder/source_position.hpp"

namespace tarvik {
namespace {

using K = MessageKind;

ParseError errorAt(int line, int column, std::vector<ErrorMessage> messages, std::string name = "replay.hbr") {
  return ParseError{std::move(name), line, column, std::move(messages)};
}

TEST(RenderParseError, RendersEachShapeOfMessageList) {
  struct Row {
    const char* what;
    ParseError error;
    const char* expected;
  };
  const Row rows[] = {
      {"end of input", errorAt(1, 15, {{K::SysUnExpect, ""}}), "\"replay.hbr\" (line 1, column 15):\nunexpected end of input"},
      {"labelled unexpected byte", errorAt(4, 33, {{K::SysUnExpect, "\"\\SOH\""}, {K::Expect, "\"\\NUL\""}}),
       "\"replay.hbr\" (line 4, column 33):\nunexpected \"\\SOH\"\nexpecting \"\\NUL\""},
      {"no messages", errorAt(2, 7, {}), "\"replay.hbr\" (line 2, column 7):unknown parse error"},
      {"empty source name", errorAt(1, 1, {{K::Message, "boom"}}, ""), "(line 1, column 1):\nboom"},
      {"source name kept unescaped", errorAt(1, 1, {{K::Message, "m"}}, "a\"b\\c"),
       "\"a\"b\\c\" (line 1, column 1):\nm"},
      {"kinds ordered, not as added", errorAt(1, 1, {{K::Message, "plain"}, {K::Expect, "x"}}),
       "\"replay.hbr\" (line 1, column 1):\nexpecting x\nplain"},
      {"two expectations", errorAt(1, 1, {{K::Expect, "a"}, {K::Expect, "b"}}),
       "\"replay.hbr\" (line 1, column 1):\nexpecting a or b"},
      {"three expectations, one repeated, one empty",
       errorAt(1, 1, {{K::Expect, "a"}, {K::Expect, "b"}, {K::Expect, ""}, {K::Expect, "a"}, {K::Expect, "c"}}),
       "\"replay.hbr\" (line 1, column 1):\nexpecting a, b or c"},
      {"an unexpected message hides the system line",
       errorAt(1, 1, {{K::SysUnExpect, "s"}, {K::UnExpect, "u"}, {K::UnExpect, "v"}}),
       "\"replay.hbr\" (line 1, column 1):\nunexpected u or v"},
      {"only the first system message shows", errorAt(1, 1, {{K::SysUnExpect, "x"}, {K::SysUnExpect, "y"}}),
       "\"replay.hbr\" (line 1, column 1):\nunexpected x"},
      {"repeated lines are written once", errorAt(1, 1, {{K::SysUnExpect, "x"}, {K::Message, "unexpected x"}}),
       "\"replay.hbr\" (line 1, column 1):\nunexpected x"},
      {"only empty texts leave no line", errorAt(3, 2, {{K::Expect, ""}, {K::Message, ""}}),
       "\"replay.hbr\" (line 3, column 2):"},
      {"several plain messages", errorAt(1, 1, {{K::Message, "m1"}, {K::Message, "m2"}, {K::Message, "m3"}}),
       "\"replay.hbr\" (line 1, column 1):\nm1, m2 or m3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(renderParseError(row.error), row.expected);
  }
}

TEST(MergeErrors, KeepsTheFurtherErrorOrJoinsEqualPositions) {
  const ParseError empty = errorAt(1, 5, {});
  const ParseError early = errorAt(1, 3, {{K::Expect, "a"}});
  const ParseError late = errorAt(2, 1, {{K::Message, "b"}});
  const ParseError sameAsEarly = errorAt(1, 3, {{K::Message, "c"}});

  EXPECT_EQ(renderParseError(mergeErrors(early, empty)), renderParseError(early));
  EXPECT_EQ(renderParseError(mergeErrors(empty, late)), renderParseError(late));
  EXPECT_EQ(renderParseError(mergeErrors(early, late)), renderParseError(late));
  EXPECT_EQ(renderParseError(mergeErrors(late, early)), renderParseError(late));
  const ParseError joined = mergeErrors(early, sameAsEarly);
  ASSERT_EQ(joined.messages.size(), 2u);
  EXPECT_EQ(joined.messages[0].text, "a");
  EXPECT_EQ(joined.messages[1].text, "c");
  // Both without messages: the position decides.
  EXPECT_EQ(mergeErrors(errorAt(1, 9, {}), errorAt(1, 2, {})).column, 9);
  EXPECT_EQ(mergeErrors(errorAt(1, 2, {}), errorAt(1, 9, {})).column, 9);
  // The source name counts before the line.
  EXPECT_EQ(mergeErrors(errorAt(9, 9, {{K::Message, "x"}}, "a"), errorAt(1, 1, {{K::Message, "y"}}, "b")).sourceName,
            "b");
}

TEST(RelabelError, ReplacesExpectationsAndKeepsTheRest) {
  ParseError error = errorAt(1, 1, {{K::Expect, "old"}, {K::SysUnExpect, ""}, {K::Expect, "older"}});
  relabelError(error, "label");
  EXPECT_EQ(renderParseError(error), "\"replay.hbr\" (line 1, column 1):\nunexpected end of input\nexpecting label");
}

TEST(AdvancePosition, LineFeedsTabsAndOtherBytes) {
  struct Row {
    int column;
    std::uint8_t byte;
    int line;
    int expectedColumn;
  };
  const Row rows[] = {
      {1, '\t', 1, 9}, {5, '\t', 1, 9}, {8, '\t', 1, 9}, {9, '\t', 1, 17}, {3, '\t', 1, 9},
      {7, '\n', 2, 1}, {7, '\r', 1, 8}, {7, 0, 1, 8},    {7, 255, 1, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("byte " + std::to_string(row.byte) + " at column " + std::to_string(row.column));
    SourcePos position{"f", 1, row.column};
    advancePosition(position, row.byte);
    EXPECT_EQ(position.line, row.line);
    EXPECT_EQ(position.column, row.expectedColumn);
  }
}

}  // namespace
}  // namespace tarvik
