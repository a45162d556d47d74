#include "platform/utf16.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

struct Row {
  std::string name;
  std::u16string units;
  std::string bytes;
};

// Every name a UTF-16 system hands out comes back as the same units.
TEST(Utf16, NamesRoundTrip) {
  const Row rows[] = {
      {"empty", u"", ""},
      {"ASCII", u"game.hbr", "game.hbr"},
      {"two bytes", u"\u00e9t\u00e9", "\xC3\xA9t\xC3\xA9"},
      {"three bytes", u"\u65e5\u672c.hbr", "\xE6\x97\xA5\xE6\x9C\xAC.hbr"},
      {"dotted capital I", u"\u0130", "\xC4\xB0"},
      {"a surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"the last character", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"a lone high surrogate", std::u16string(1, char16_t{0xD800}) + u".hbr", "\xED\xA0\x80.hbr"},
      {"a lone low surrogate", std::u16string(1, char16_t{0xDFFF}), "\xED\xBF\xBF"},
      {"a pair the wrong way round", std::u16string{char16_t{0xDC00}, char16_t{0xD800}}, "\xED\xB0\x80\xED\xA0\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(utf8FromUtf16(row.units), row.bytes);
    EXPECT_EQ(utf16FromUtf8(row.bytes), row.units);
  }
}

TEST(Utf16, BytesThatStartNoCharacterBecomeReplacements) {
  const std::u16string r(1, char16_t{0xFFFD});
  const Row rows[] = {
      {"stray continuation", {}, "a\x80" "b"},
      {"over-long two bytes", {}, "\xC0\xAF"},
      {"over-long three bytes", {}, "\xE0\x80\xAF"},
      {"past U+10FFFF", {}, "\xF4\x90\x80\x80"},
      {"cut short at the end", {}, "a\xE6\x97"},
      {"lead byte that starts nothing", {}, "\xFF"},
  };
  const std::u16string expected[] = {u"a" + r + u"b", r + r, r + r + r, r + r + r + r, u"a" + r + r, r};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(utf16FromUtf8(rows[i].bytes), expected[i]);
  }
}

// Only text that every system reads as UTF-8 goes out unconverted: the
// encoded surrogates of names do not.
TEST(Utf16, WellFormedUtf8) {
  const std::pair<std::string, bool> rows[] = {
      {"", true},
      {"plain ASCII\r\n", true},
      {"\xC3\xA9t\xC3\xA9", true},
      {"\xE6\x97\xA5\xE6\x9C\xAC", true},
      {"\xED\x9F\xBF", true},  // U+D7FF, just below the surrogates
      {"\xEE\x80\x80", true},  // U+E000, just above them
      {"\xEF\xBF\xBD\xEF\xBF\xBE", true},
      {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", true},
      {"\xED\xA0\x80", false},  // a lone high surrogate
      {"a\xED\xBF\xBF" "b", false},  // a lone low surrogate
      {"\xED\xA0\xBD\xED\xB8\x80", false},  // a pair, each half encoded on its own
      {"a\x80", false},
      {"\xC0\xAF", false},
      {"\xC1\xBF", false},
      {"\xE0\x9F\xBF", false},
      {"\xF0\x8F\xBF\xBF", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"ab\xE6\x97", false},  // cut short
      {"\xE6" "a\xA5", false},
  };
  for (const auto& [bytes, wellFormed] : rows) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_EQ(isWellFormedUtf8(bytes), wellFormed);
  }
}

// A write can end inside a character; its first bytes wait for the rest.
TEST(Utf16, CompleteLengthStopsBeforeACutCharacter) {
  const std::vector<std::pair<std::string, std::size_t>> rows = {
      {"", 0},
      {"abc", 3},
      {"a\xC3", 1},
      {"a\xC3\xA9", 3},
      {"a\xE6\x97", 1},
      {"a\xE6\x97\xA5", 4},
      {"a\xF0\x9F\x98", 1},
      {"a\xF0\x9F\x98\x80", 5},
      {"a\x80", 2},              // a stray continuation waits for nothing
      {"a\x80\x80\x80\x80", 5},  // nor does a run of them
      {"a\xFF", 2},
  };
  for (const auto& [bytes, length] : rows) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_EQ(completeUtf8Length(bytes), length);
  }
}

}  // namespace
}  // namespace tarvik
