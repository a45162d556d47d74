#include "model/quoted_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

std::string quoted(std::string_view bytes) {
  std::string out = "rest:";
  appendQuoted(out, bytes);
  return out.substr(5);
}

TEST(QuotedText, EscapesEveryByteClass) {
  struct Row {
    std::string_view bytes;
    const char* expected;
  };
  using namespace std::string_view_literals;
  const Row rows[] = {
      {""sv, R"("")"},
      {"\"\\\n\t"sv, R"("\"\\\n\t")"},
      {"blank ' apostrophe"sv, R"("blank ' apostrophe")"},
      {"\x7f"sv, R"("\DEL")"},
      {"\0"sv, R"("\NUL")"},
      {"\x01\x06\x07\x08\x0b\x0c\x0d\x0e\x0f\x1b\x1f"sv, R"("\SOH\ACK\a\b\v\f\r\SO\SI\ESC\US")"},
      {"\xc3\xa9"sv, R"("\195\169")"},
      {"\x00\x0a\x42\xff"sv, R"("\NUL\nB\255")"},
      {"HBRX"sv, R"("HBRX")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(quoted(row.bytes), row.expected);
  }
}

TEST(QuotedText, SeparatesEscapesFromWhatWouldExtendThem) {
  struct Row {
    std::string_view bytes;
    const char* expected;
  };
  using namespace std::string_view_literals;
  const Row rows[] = {
      {"\xc8" "1"sv, R"("\200\&1")"},   // a digit after a decimal escape
      {"\xc8\xc9"sv, R"("\200\201")"},  // an escape after it needs nothing
      {"\xc8"sv, R"("\200")"},           // nor does the closing quote
      {"\x0eH"sv, R"("\SO\&H")"},       // \SOH would read as one escape
      {"\x0eI"sv, R"("\SOI")"},
      {"\x01" "1"sv, R"("\SOH1")"},     // named escapes take digits as they are
      {"\x7f" "1"sv, R"("\DEL1")"},
      {"\xff\x0eH9"sv, R"("\255\SO\&H9")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(quoted(row.bytes), row.expected);
  }
}

TEST(QuotedText, AppendsAfterWhatIsThere) {
  std::string out = "found ";
  appendQuoted(out, "x");
  EXPECT_EQ(out, "found \"x\"");
}

}  // namespace
}  // namespace tarvik
