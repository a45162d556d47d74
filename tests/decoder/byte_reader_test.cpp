#include "decoder/byte_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "decoder/parse_error.hpp"
#include "replay_writer/memory_source.hpp"
#include "tests/decoder/source_position.hpp"

namespace tarvik {
namespace {

using replay_writer::MemorySource;

TEST(AdvanceOver, AgreesWithTheByteByByteRule) {
  std::mt19937 random(7);
  // Line feeds, tabs and carriage returns are frequent so every rule is met
  // many times, in runs and at the ends of the pieces.
  const std::uint8_t alphabet[] = {'\n', '\t', '\r', 'a', 0, 255, '\t', '\n', 'b'};
  std::vector<std::uint8_t> bytes(5000);
  for (auto& b : bytes) b = alphabet[random() % sizeof alphabet];

  SourcePos expected{"", 1, 1};
  LineColumn atEnd;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t size = std::min<std::size_t>(random() % 40, bytes.size() - from);
    atEnd = advanceOver(atEnd, {bytes.data() + from, size});
    for (std::size_t i = from; i < from + size; ++i) advancePosition(expected, bytes[i]);
    from += size;
    ASSERT_EQ(static_cast<std::int32_t>(atEnd.line), expected.line) << "after " << from << " bytes";
    ASSERT_EQ(static_cast<std::int32_t>(atEnd.column), expected.column) << "after " << from << " bytes";
  }
}

// The readers over plain bytes (no inflation), at every small chunk size.
class ByteReaderTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ByteReaderTest, ReadsBigEndianFieldsAcrossChunks) {
  const std::string bytes("\x00\x01\x01\x00\x00\x00\x01\x00\x00\x01\x00\x00"
                          "\x3f\xf0\x00\x00\x00\x00\x00\x00\x80\x00\x00\x00\x00\x00\x00\x00"
                          "\x7f\xf8\x00\x00\x00\x00\x00\x00"
                          "\x00\x00\x00\x03xyz\x07",
                          44);
  MemorySource source(bytes, GetParam());
  ReplayInput input(source);
  ByteReader in(input);
  std::string scratch;
  EXPECT_EQ(in.word16().value(), 1);
  EXPECT_EQ(in.word16().value(), 256);
  EXPECT_EQ(in.word32().value(), 256u);
  EXPECT_EQ(in.word32().value(), 65536u);
  EXPECT_EQ(in.float64().value(), 1.0);
  const double negativeZero = in.float64().value();
  EXPECT_EQ(negativeZero, 0.0);
  EXPECT_TRUE(std::signbit(negativeZero));
  EXPECT_TRUE(std::isnan(in.float64().value()));
  EXPECT_EQ(in.text(scratch).value(), "");
  EXPECT_EQ(in.text(scratch).value(), "xyz");
  EXPECT_EQ(in.byte().value(), 7);
  EXPECT_EQ(in.offset(), 44u);
  const auto end = in.byte();
  ASSERT_FALSE(end.ok());
  EXPECT_EQ(end.failure().kind, FailureKind::EndOfInput);
  EXPECT_EQ(end.failure().offset, 44u);
}

TEST_P(ByteReaderTest, EndInsideAFieldStandsAtTheEnd) {
  const std::string bytes("\x00\x05\n\tab", 6);  // a text of 5 with only 4 bytes there
  MemorySource source(bytes, GetParam());
  ReplayInput input(source);
  ByteReader in(input);
  std::string scratch;
  const auto text = in.text(scratch);
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.failure().offset, 6u);
  const LineColumn at = in.positionAt(text.failure().offset);
  EXPECT_EQ(at.line, 2u);
  EXPECT_EQ(at.column, 11u);  // the tab goes to 9, then two bytes
}

TEST_P(ByteReaderTest, PeekLeavesTheByte) {
  MemorySource source("\x2a", GetParam());
  ReplayInput input(source);
  ByteReader in(input);
  EXPECT_EQ(in.peek().value(), 42);
  EXPECT_EQ(in.offset(), 0u);
  EXPECT_EQ(in.byte().value(), 42);
  EXPECT_FALSE(in.peek().ok());
}

// look() and take() hand out bytes only from the chunk at hand: asking for
// more than it holds gives nothing and reads nothing.
TEST_P(ByteReaderTest, TakeStaysInsideTheChunk) {
  MemorySource source("abcdefgh", GetParam());
  ReplayInput input(source);
  ByteReader in(input);
  ASSERT_EQ(in.byte().value(), 'a');  // brings in the first chunk
  const std::size_t left = std::min<std::size_t>(GetParam(), 8) - 1;
  EXPECT_EQ(in.look(left + 1), nullptr);
  EXPECT_EQ(in.take(left + 1), nullptr);
  EXPECT_EQ(in.offset(), 1u);
  if (left >= 2) {
    ASSERT_NE(in.look(2), nullptr);
    EXPECT_EQ(in.offset(), 1u);
    const std::uint8_t* taken = in.take(2);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(std::string(taken, taken + 2), "bc");
    EXPECT_EQ(in.offset(), 3u);
  }
  EXPECT_NE(in.take(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ChunkSizes, ByteReaderTest, ::testing::Values(1, 2, 3, 5, 7, kMaxChunkSize));

}  // namespace
}  // namespace tarvik
