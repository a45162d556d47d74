#include "report/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

struct DecodeRow {
  std::string bytes;
  std::string text;
};

TEST(DecodeByteText, ReplacesEachMalformedPart) {
  const DecodeRow rows[] = {
      {"", ""},
      {"plain ASCII", "plain ASCII"},
      {"\xC3\xA9", "\xC3\xA9"},                      // é
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // U+1F600
      {"\xE2\x86\x91", "\xE2\x86\x91"},              // U+2191
      {"\xEF\xBF\xBD", kFffd},                       // U+FFFD itself is valid
      {"\xFF", kFffd},
      {"\x80", kFffd},
      {"\xC0\x80", kFffd + kFffd},                   // too-short two-byte form
      {"\xC1\xBF", kFffd + kFffd},
      {"\xE0\x80\x80", kFffd},                       // too-short three-byte form
      {"\xED\xA0\x80", kFffd},                       // surrogate
      {"\xEF\xBF\xBE", kFffd},                       // U+FFFE
      {"\xEF\xBF\xBF", kFffd},                       // U+FFFF
      {"\xF4\x90\x80\x80", kFffd},                   // above U+10FFFF
      {"\xF0\x80\x80\x80", kFffd},                   // too-short four-byte form
      {"\xE2\x28\xA1", kFffd + "(" + kFffd},
      {"\xF8\x88\x80\x80\x80", kFffd + kFffd + kFffd + kFffd + kFffd},
      {"ab\xE2\x82", "ab" + kFffd},                  // cut after two of three bytes
      {"\xF0\x9F\x98", kFffd},
      {"\xF0\x9F\x98x", kFffd + "x"},
      {"\xC3", kFffd},
      {"\xC3x\xC3\xA9", kFffd + "x\xC3\xA9"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"%d\n", "%d\n"},
  };
  for (const DecodeRow& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.bytes));
    EXPECT_EQ(decodeByteText(row.bytes), row.text);
  }
}

}  // namespace
}  // namespace tarvik
