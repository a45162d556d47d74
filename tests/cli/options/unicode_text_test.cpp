#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options/lowercase_table.hpp"
#include "cli/options/unicode_text.hpp"

namespace tarvik {
namespace {

TEST(LowerCaseTest, MapsCharactersOneToOneAndKeepsMalformedBytes) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"", ""},
      {"JSON Plain 09-,", "json plain 09-,"},
      {"\xC3\x80\xC3\x89\xC3\x9E", "\xC3\xA0\xC3\xA9\xC3\xBE"},  // À É Þ
      {"\xC3\x9F", "\xC3\x9F"},                                  // ß has no single capital
      {"\xC4\xB0", "i"},                                          // İ: the simple mapping, one character
      {"\xC4\xB1", "\xC4\xB1"},                                  // dotless ı stays
      {"\xC7\x85", "\xC7\x86"},                                  // ǅ (title case) -> ǆ
      {"\xC4\x80\xC4\x81\xC4\xAE", "\xC4\x81\xC4\x81\xC4\xAF"},  // every other character in Latin Extended-A
      {"\xE2\x84\xAA\xE2\x84\xA6", "k\xCF\x89"},                 // Kelvin sign, Ohm sign
      {"\xE1\xBA\x9E", "\xC3\x9F"},                              // capital sharp s
      {"\xCE\xA3\xD0\x96", "\xCF\x83\xD0\xB6"},                  // Σ Ж
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                  // Deseret, four bytes
      {"\xF0\x9E\xA4\xA1", "\xF0\x9E\xA5\x83"},                  // Adlam, the last run of the table
      {"A\xFF" "B\xC3", "a\xFF" "b\xC3"},                        // stray and cut-off bytes
      {"\xC0\x81" "A", "\xC0\x81" "a"},                          // overlong form
      {"\xED\xA0\x80" "A", "\xED\xA0\x80" "a"},                  // surrogate
      {"\xF4\x90\x80\x80" "A", "\xF4\x90\x80\x80" "a"},          // above U+10FFFF
      {"\xC3" "A", "\xC3" "a"},                                  // lead byte without continuation
  };
  for (const auto& [text, lower] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(lowerCaseUtf8(text), lower);
  }
}

TEST(LowerCaseTest, TableRunsAreSortedAndTheirTargetsAreLowerCase) {
  const auto runs = lowerCaseRuns();
  ASSERT_FALSE(runs.empty());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    const LowerCaseRun& run = runs[i];
    EXPECT_LE(run.first, run.last);
    EXPECT_TRUE(run.stride == 1 || run.stride == 2);
    EXPECT_EQ((run.last - run.first) % run.stride, 0u);
    if (i > 0) {
      EXPECT_LT(runs[i - 1].last, run.first);
    }
    for (char32_t c = run.first; c <= run.last; c += run.stride) {
      const char32_t lower = simpleLowerCase(c);
      EXPECT_NE(lower, c);
      EXPECT_EQ(simpleLowerCase(lower), lower);
    }
  }
}

TEST(TrimTest, RemovesTheWhiteSpaceSetAtBothEndsOnly) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"chat", "chat"},
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"  new player  ", "new player"},
      {"\xC2\xA0x\xE1\x9A\x80", "x"},
      {"\xE1\xA0\x8Ex\xE2\x80\x80", "x"},
      {"\xE2\x80\x8Ax\xE2\x80\xAF", "x"},
      {"\xE2\x81\x9Fx\xE3\x80\x80", "x"},
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},   // zero-width space
      {"x\xC2\x85", "x\xC2\x85"},           // next line
      {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},   // byte-order mark
      {"\x1Fx\x1C", "\x1Fx\x1C"},           // other control characters
      {" \xFF x \xA0", "\xFF x \xA0"},      // a malformed byte is content
      {" \xE2\x80 ", "\xE2\x80"},           // a cut-off space is content
  };
  for (const auto& [text, trimmed] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(trimWhiteSpace(text), trimmed);
  }
}

}  // namespace
}  // namespace tarvik
