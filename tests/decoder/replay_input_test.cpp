#include "decoder/replay_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "decode_test_support.hpp"
#include "decoder/parse_replay.hpp"
#include "replay_writer/long_match.hpp"

namespace tarvik {
namespace {

using namespace replay_writer;
using testing::expectOutcome;
using testing::kChunkSizes;

// A valid body with a few actions, long enough to span several deflate
// symbols and, at level 0, several stored bytes per chunk.
std::string sampleBody() {
  BodyWriter body = minimalBody();
  for (std::uint32_t i = 0; i < 40; ++i) {
    body.discMove(ActionHead{1, 3, i}, static_cast<std::uint8_t>(i % 32));
    body.chat(ActionHead{}, "message number " + std::to_string(i));
  }
  return body.bytes();
}

TEST(BodyInflation, DamagedStreamsEndTheRunAsZlibErrors) {
  const std::string body = sampleBody();
  const std::string stream = compressBody(body);
  struct Row {
    const char* what;
    std::string file;
    const char* expected;
  };
  const Row rows[] = {
      {"stream cut short", replayFile(Head{}, truncatedStream(stream, stream.size() / 2)),
       "Codec.Compression.Zlib: premature end of compressed stream"},
      {"stream without its checksum", replayFile(Head{}, truncatedStream(stream, stream.size() - 4)),
       "Codec.Compression.Zlib: premature end of compressed stream"},
      {"bad header", replayFile(Head{}, badHeaderStream(stream)), "Codec.Compression.Zlib: incorrect header check"},
      {"bad checksum after a body that decodes", replayFile(Head{}, badChecksumStream(stream)),
       "Codec.Compression.Zlib: incorrect data check"},
      {"the body itself instead of a stream", replayFile(Head{}, body),
       "Codec.Compression.Zlib: unknown compression method"},
      {"a preset dictionary", replayFile(Head{}, std::string("\x78\x20\x00\x00\x00\x01", 6)),
       "Codec.Compression.Zlib: custom dictionary needed"},
      {"bytes after the stream are never read", replayFile(Head{}, trailingBytesStream(stream, "\x02garbage")), "ok"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    expectOutcome(row.file, row.expected);
  }
}

TEST(BodyInflation, AParseErrorBeforeTheFaultWins) {
  BodyWriter body;
  RoomRecord room;
  room.locked = 2;
  body.firstFrame(0).room(room).raw(std::string(500, 'x'));
  // Stored blocks: every byte before the cut comes out before the fault.
  const std::string stream = compressBody(body.bytes(), 0);
  expectOutcome(replayFile(Head{}, truncatedStream(stream, 200)),
                "Parsing failed: \"replay.hbr\" (line 1, column 24):\nUnexpected value for boolean: 2");
  expectOutcome(replayFile(Head{}, badChecksumStream(stream)),
                "Parsing failed: \"replay.hbr\" (line 1, column 24):\nUnexpected value for boolean: 2");
  // Cut before the bad flag, the fault is met first.
  expectOutcome(replayFile(Head{}, truncatedStream(stream, 12)),
                "Codec.Compression.Zlib: premature end of compressed stream");
}

TEST(BodyInflation, HandsOnEveryByteBeforeAFault) {
  const std::string body = sampleBody();
  const std::string file = replayFile(Head{}, badChecksumStream(compressBody(body)));
  for (std::size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    MemorySource source(std::string_view(file).substr(12), chunkSize);
    ReplayInput input(source, chunkSize);
    input.beginInflation({});
    std::string inflated;
    try {
      for (auto chunk = input.next(); !chunk.empty(); chunk = input.next()) {
        EXPECT_LE(chunk.size(), chunkSize);
        inflated.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
      }
      ADD_FAILURE() << "the bad checksum went unnoticed";
    } catch (const UnhandledError& error) {
      EXPECT_STREQ(error.what(), "Codec.Compression.Zlib: incorrect data check");
    }
    EXPECT_EQ(inflated, body);
  }
}

TEST(BodyInflation, StopsReadingTheFileWhereTheStreamEnds) {
  const std::string stream = compressBody(sampleBody());
  const std::string file = replayFile(Head{}, trailingBytesStream(stream, std::string(100000, 'z')));
  MemorySource counted(file, 1);
  auto result = decodeReplay(counted, "replay.hbr", 1);
  ASSERT_TRUE(std::holds_alternative<Replay>(result));
  EXPECT_EQ(counted.consumed(), 12 + stream.size());
}

TEST(BodyInflation, FileChunksAreAtMostTheLimit) {
  const auto match = makeLongMatch(LongMatchOptions{.minutes = 1, .players = 4, .actionsPerSecond = 600});
  // A source that checks every request the decoder makes of it.
  class Checking : public MemorySource {
   public:
    using MemorySource::MemorySource;
    std::size_t read(std::span<std::uint8_t> into) override {
      EXPECT_LE(into.size(), kMaxChunkSize);
      return MemorySource::read(into);
    }
  } source(match.file);
  auto result = parseReplay(source, "long.hbr");
  ASSERT_TRUE(std::holds_alternative<Replay>(result));
  EXPECT_EQ(std::get<Replay>(result).events.size(), match.actionCount);
}

}  // namespace
}  // namespace tarvik
