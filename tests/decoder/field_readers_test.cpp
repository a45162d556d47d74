#include "decoder/field_readers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay_writer/memory_source.hpp"

namespace tarvik {
namespace {

using Names = std::vector<std::string>;

TEST(MaskNames, NamesTheSetBitsAndKeepsTheOthers) {
  struct Row {
    std::uint32_t mask;
    Names expected;
  };
  const Row rows[] = {
      {0, {}},
      {3, {"ball", "red"}},
      {40, {"redKO", "wall"}},
      {63, {"ball", "red", "blue", "redKO", "blueKO", "wall"}},
      {4294967295u, {"all"}},
      // Bits without a name are listed by value after the named ones
      // instead of emptying the whole list.
      {64, {"64"}},
      {65, {"ball", "64"}},
      {193, {"ball", "64", "128"}},
      {0x80000020u, {"wall", "2147483648"}},
      {4294967294u, {"red", "blue", "redKO", "blueKO", "wall", "64", "128", "256", "512", "1024", "2048", "4096",
                     "8192", "16384", "32768", "65536", "131072", "262144", "524288", "1048576", "2097152",
                     "4194304", "8388608", "16777216", "33554432", "67108864", "134217728", "268435456",
                     "536870912", "1073741824", "2147483648"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("mask " + std::to_string(row.mask));
    EXPECT_EQ(maskNames(row.mask), row.expected);
  }
}

TEST(ColorHex, LowerCaseWithoutLeadingZeros) {
  EXPECT_EQ(colorHex(0), "0");
  EXPECT_EQ(colorHex(255), "ff");
  EXPECT_EQ(colorHex(65280), "ff00");
  EXPECT_EQ(colorHex(0x0A0B0C), "a0b0c");
  EXPECT_EQ(colorHex(4294967295u), "ffffffff");
}

TEST(FieldReaders, FlagsTeamsAndStadiums) {
  const std::string bytes("\x00\x01\x02\x00\x01\x02\x03\xff\x00\x0a\xfe\xff", 12);
  replay_writer::MemorySource source(bytes);
  ReplayInput input(source);
  ByteReader in(input);
  EXPECT_FALSE(parseBool(in).value());
  EXPECT_TRUE(parseBool(in).value());
  const auto bad = parseBool(in);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.failure().kind, FailureKind::BadBool);
  EXPECT_EQ(bad.failure().bytes[0], 2);
  EXPECT_EQ(bad.failure().offset, 3u);  // after the byte
  for (Team expected : {Team::Spec, Team::Red, Team::Blue, Team::Spec, Team::Spec}) {
    EXPECT_EQ(parseTeam(in).value(), expected);
  }
  EXPECT_EQ(parseStadium(in).value().number, 0);
  EXPECT_EQ(parseStadium(in).value().value(), Stadium::Custom);
  EXPECT_EQ(parseStadium(in).value().number, 254);  // accepted; looked up only when shown
  const auto custom = parseStadium(in);
  ASSERT_FALSE(custom.ok());
  EXPECT_EQ(custom.failure().kind, FailureKind::CustomStadium);
  EXPECT_EQ(custom.failure().offset, 12u);
}

}  // namespace
}  // namespace tarvik
