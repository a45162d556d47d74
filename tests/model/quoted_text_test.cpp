#include "model/quoted_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

std::string quotedForm(std::string_view bytes) {
  std::string out;
  appendQuoted(out, bytes);
  return out;
}

TEST(QuotedText, EscapesEveryByteOutsidePrintableAscii) {
  struct Row {
    std::string bytes;
    const char* expected;
  };
  const Row rows[] = {
      {"", R"("")"},
      {"plain text, 'with' apostrophes ~", R"("plain text, 'with' apostrophes ~")"},
      {"\"\\\n\t", R"("\"\\\n\t")"},
      {std::string("\0", 1), R"("\NUL")"},
      {"\x7F", R"("\DEL")"},
      {"\x07\x08\x09\x0A\x0B\x0C\x0D", R"("\a\b\t\n\v\f\r")"},
      {"\x01\x02\x03\x04\x05\x06", R"("\SOH\STX\ETX\EOT\ENQ\ACK")"},
      {"\x0F\x10\x11\x12\x13\x14\x15\x16\x17", R"("\SI\DLE\DC1\DC2\DC3\DC4\NAK\SYN\ETB")"},
      {"\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", R"("\CAN\EM\SUB\ESC\FS\GS\RS\US")"},
      {"\xC3\xA9", R"("\195\169")"},
      {"\x80\xFF", R"("\128\255")"},
      {std::string("\x00\x0A\x42\xFF", 4), R"("\NUL\nB\255")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(quotedForm(row.bytes), row.expected);
  }
}

// A decimal escape must not run into a following digit, nor \SO into an H.
TEST(QuotedText, SeparatesEscapesFromWhatWouldExtendThem) {
  struct Row {
    std::string bytes;
    const char* expected;
  };
  const Row rows[] = {
      {"\xC8" "1", R"("\200\&1")"},
      {"\xC8" "7", R"("\200\&7")"},
      {"\xC8\xC9", R"("\200\201")"},
      {"\xC8", R"("\200")"},
      {"\xC8" "a", R"("\200a")"},
      {"\x0EH", R"("\SO\&H")"},
      {"\x0EI", R"("\SOI")"},
      {"\x0E", R"("\SO")"},
      {"\x01" "1", R"("\SOH1")"},
      {"\x7F" "1", R"("\DEL1")"},
      {"\xC8\"", R"("\200\"")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(quotedForm(row.bytes), row.expected);
  }
}

// Characters take the same escapes as bytes, those above 255 included.
TEST(QuotedText, EscapesCharactersByCodePoint) {
  struct Row {
    std::u32string characters;
    const char* expected;
  };
  const Row rows[] = {
      {U"d\u00E9j\u00E0", R"("d\233j\224")"},
      {U"\u20AC" "9", R"("\8364\&9")"},
      {U"\U0001F600", R"("\128512")"},
      {U"\x0EH\"", R"("\SO\&H\"")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    std::string out;
    appendQuotedCharacters(out, row.characters);
    EXPECT_EQ(out, row.expected);
  }
}

TEST(QuotedText, AppendsAfterWhatIsThere) {
  std::string out = "name = ";
  appendQuoted(out, "x");
  EXPECT_EQ(out, R"(name = "x")");
}

}  // namespace
}  // namespace tarvik
