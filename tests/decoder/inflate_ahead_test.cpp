// The body inflated on a thread of its own must hand the readers exactly
// what inflating on their own thread does: the same chunks, the same replay,
// and every fault at the same point, so that the same error wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "decode_test_support.hpp"
#include "decoder/parse_replay.hpp"
#include "decoder/replay_input.hpp"
#include "replay_writer/long_match.hpp"
#include "tests/support/failing_allocations.hpp"

namespace tarvik {
namespace {

using namespace replay_writer;
using testing::kChunkSizes;

constexpr std::size_t kNoFailure = std::string::npos;

// A file whose reads fail from byte `failAt` on, as a failing disk would.
class FailingSource : public MemorySource {
 public:
  FailingSource(std::string_view bytes, std::size_t maxChunk, std::size_t failAt)
      : MemorySource(bytes, maxChunk), failAt_(failAt) {}

  std::size_t read(std::span<std::uint8_t> into) override {
    if (consumed() >= failAt_) throw UnhandledError("read failed");
    return MemorySource::read(into.first(std::min(into.size(), failAt_ - consumed())));
  }

 private:
  std::size_t failAt_;
};

struct Mode {
  const char* name;
  bool inflateAhead;
  std::size_t chunksBeforeThread;
};

const Mode kInPlace = {"on the readers' thread", false, 0};
const Mode kThreaded[] = {
    {"thread from the first chunk", true, 0},
    {"thread from the second chunk", true, 1},
    {"thread from the fourth chunk", true, 3},
};

// Bytes in memory are read without waiting, so the thread may read ahead.
DecodeOptions optionsFor(const Mode& mode, std::size_t chunkSize) {
  return DecodeOptions{.chunkSize = chunkSize, .inflateAhead = mode.inflateAhead, .readsMayBlock = false,
                       .chunksBeforeThread = mode.chunksBeforeThread};
}

// What the input hands on after beginInflation, chunk by chunk, then how it
// ended: "end" or the message of what was thrown.
std::vector<std::string> handedOn(std::string_view stream, const DecodeOptions& options,
                                  std::size_t failAt = kNoFailure) {
  FailingSource source(stream, options.chunkSize, failAt);
  ReplayInput input(source, options);
  input.beginInflation({});
  std::vector<std::string> handed;
  try {
    for (auto chunk = input.next(); !chunk.empty(); chunk = input.next()) {
      handed.emplace_back(reinterpret_cast<const char*>(chunk.data()), chunk.size());
    }
    handed.emplace_back("end");
  } catch (const UnhandledError& error) {
    handed.emplace_back(error.what());
  }
  return handed;
}

// A whole decode in one text: the replay's full form, the rendered parse
// error, or the message of an unhandled error.
std::string decoded(const std::string& file, const DecodeOptions& options, std::size_t failAt = kNoFailure) {
  FailingSource source(file, options.chunkSize, failAt);
  return testing::decodedText(source, options);
}

std::string sampleBody() {
  BodyWriter body = minimalBody();
  for (std::uint32_t i = 0; i < 80; ++i) {
    body.discMove(ActionHead{1, 3, i}, static_cast<std::uint8_t>(i % 32));
    body.chat(ActionHead{}, "message number " + std::to_string(i));
  }
  return body.bytes();
}

// Places spread over [0, size], both ends included.
std::vector<std::size_t> spreadOver(std::size_t size, std::size_t count) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i <= count; ++i) at.push_back(size * i / count);
  return at;
}

TEST(InflateAhead, HandsOnTheSameChunksAndFaultsAsInflatingInPlace) {
  const std::string body = sampleBody();
  struct Row {
    std::string what;
    std::string stream;
    std::size_t failAt = kNoFailure;
  };
  std::vector<Row> rows;
  for (int level : {0, 6}) {
    const std::string stream = compressBody(body, level);
    const std::string name = "level " + std::to_string(level) + ", ";
    rows.push_back({name + "whole", stream});
    rows.push_back({name + "bad checksum", badChecksumStream(stream)});
    rows.push_back({name + "bad header", badHeaderStream(stream)});
    for (std::size_t cut : spreadOver(stream.size(), 12)) {
      rows.push_back({name + "cut at " + std::to_string(cut), truncatedStream(stream, cut)});
      rows.push_back({name + "read error at " + std::to_string(cut), stream, cut});
    }
  }
  rows.push_back({"not a stream", body});
  for (std::size_t chunkSize : kChunkSizes) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what + ", chunk size " + std::to_string(chunkSize));
      const auto expected = handedOn(row.stream, optionsFor(kInPlace, chunkSize), row.failAt);
      for (const Mode& mode : kThreaded) {
        SCOPED_TRACE(mode.name);
        EXPECT_EQ(handedOn(row.stream, optionsFor(mode, chunkSize), row.failAt), expected);
      }
    }
  }
}

// A read error stops the inflation where the file would have ended there:
// the same bytes are handed on first, then the error instead of the cut.
TEST(InflateAhead, AReadErrorComesWhereACutFileWouldEnd) {
  const std::string stream = compressBody(sampleBody(), 0);
  for (std::size_t chunkSize : kChunkSizes) {
    for (std::size_t failAt : spreadOver(stream.size() - 1, 10)) {
      SCOPED_TRACE("chunk size " + std::to_string(chunkSize) + ", read error at " + std::to_string(failAt));
      auto cut = handedOn(stream.substr(0, failAt), optionsFor(kInPlace, chunkSize));
      ASSERT_EQ(cut.back(), "Codec.Compression.Zlib: premature end of compressed stream");
      cut.back() = "read failed";
      for (const Mode& mode : {kInPlace, kThreaded[0]}) {
        SCOPED_TRACE(mode.name);
        EXPECT_EQ(handedOn(stream, optionsFor(mode, chunkSize), failAt), cut);
      }
    }
  }
}

struct DecodeRow {
  std::string what;
  std::string file;
  std::size_t failAt = kNoFailure;
};

// The whole inflated body of a valid stream.
std::string inflatedBody(std::string_view stream) {
  std::string body;
  MemorySource source(stream);
  ReplayInput input(source);
  input.beginInflation({});
  for (auto chunk = input.next(); !chunk.empty(); chunk = input.next()) body.append(chunk.begin(), chunk.end());
  return body;
}

// A valid file, then faults of every kind spread over it: the stream cut,
// a byte of it flipped, a read error, the body cut (an end of input inside
// a record) and a byte 254 planted in the body (a bad flag or event type).
std::vector<DecodeRow> faultsAllOver(const std::string& file, std::size_t places) {
  const std::string stream = file.substr(12);
  std::vector<DecodeRow> rows = {{"the whole file", file}};
  for (std::size_t at : spreadOver(stream.size(), places)) {
    const std::string where = " at " + std::to_string(at);
    rows.push_back({"stream cut" + where, replayFile(Head{}, truncatedStream(stream, at))});
    rows.push_back({"read error" + where, file, 12 + at});
    std::string flipped = stream;
    flipped[std::min(at, stream.size() - 1)] ^= 0x5A;
    rows.push_back({"byte flipped" + where, replayFile(Head{}, flipped)});
  }
  const std::string body = inflatedBody(stream);
  for (std::size_t at : spreadOver(body.size(), places)) {
    const std::string where = " at " + std::to_string(at);
    rows.push_back({"body cut" + where, validReplay(std::string_view(body).substr(0, at))});
    std::string planted = body;
    planted[std::min(at, body.size() - 1)] = '\xFE';
    rows.push_back({"byte 254 planted" + where, validReplay(planted)});
  }
  return rows;
}

// Decodes each row in place and through the thread, expecting the same
// replay or the same first error; says how many rows failed which way.
std::pair<std::size_t, std::size_t> expectSameDecodes(const std::vector<DecodeRow>& rows, std::size_t chunkSize) {
  std::size_t parseErrors = 0;
  std::size_t zlibErrors = 0;
  for (const DecodeRow& row : rows) {
    SCOPED_TRACE(row.what + ", chunk size " + std::to_string(chunkSize));
    const std::string expected = decoded(row.file, optionsFor(kInPlace, chunkSize), row.failAt);
    parseErrors += expected.starts_with("Parsing failed: ");
    zlibErrors += expected.starts_with("Codec.Compression.Zlib: ");
    for (const Mode& mode : kThreaded) {
      SCOPED_TRACE(mode.name);
      EXPECT_EQ(decoded(row.file, optionsFor(mode, chunkSize), row.failAt), expected);
    }
  }
  return {parseErrors, zlibErrors};
}

TEST(InflateAhead, DecodesTheSameReplayAndTheSameFirstError) {
  const auto match = makeLongMatch(LongMatchOptions{.minutes = 1, .players = 4, .actionsPerSecond = 300});
  const auto [parseErrors, zlibErrors] = expectSameDecodes(faultsAllOver(match.file, 10), kMaxChunkSize);
  EXPECT_GT(parseErrors, 0U);
  EXPECT_GT(zlibErrors, 0U);
  // Chunks this small hand on every few bytes between the threads.
  const std::string inPlace = decoded(match.file, optionsFor(kInPlace, 7));
  EXPECT_EQ(decoded(match.file, optionsFor(kThreaded[0], 7)), inPlace);
}

// Without memory for the ring's buffers (16 chunks) the body is inflated on
// the readers' thread instead: the same replay, or the same first error.
TEST(InflateAhead, WithoutMemoryForTheRingTheReadersInflate) {
  const auto match = makeLongMatch(LongMatchOptions{.minutes = 1, .players = 4, .actionsPerSecond = 300});
  const std::size_t ringBuffers = 16 * kMaxChunkSize;
  for (const DecodeRow& row : faultsAllOver(match.file, 4)) {
    SCOPED_TRACE(row.what);
    const std::string expected = decoded(row.file, optionsFor(kInPlace, kMaxChunkSize), row.failAt);
    for (const Mode& mode : kThreaded) {
      SCOPED_TRACE(mode.name);
      testing::FailingAllocations failing(
          {.threads = testing::AllocatingThreads::This, .minSize = ringBuffers, .maxSize = ringBuffers});
      EXPECT_EQ(decoded(row.file, optionsFor(mode, kMaxChunkSize), row.failAt), expected);
      // From the first chunk on, the thread is wanted whatever the body holds.
      if (mode.chunksBeforeThread == 0) {
        EXPECT_EQ(failing.failed(), 1U);
      }
    }
    // Memory that runs out on the inflating thread can only stand in for
    // the message of a fault met there (zlib's, or a read error's), which
    // it then becomes.
    testing::FailingAllocations failing({.threads = testing::AllocatingThreads::Others});
    std::string got;
    try {
      got = decoded(row.file, optionsFor(kThreaded[0], kMaxChunkSize), row.failAt);
    } catch (const std::bad_alloc&) {
      got = "out of memory";
    }
    const bool faultOnThread = expected.starts_with("Codec.Compression.Zlib: ") || expected == "read failed";
    EXPECT_EQ(got, faultOnThread ? "out of memory" : expected);
  }
}

TEST(InflateAhead, SmallFilesAtEveryChunkSize) {
  BodyWriter badFlag;
  badFlag.firstFrame(0).text("abcde").u8(2);
  const std::string stream = compressBody(sampleBody());
  std::vector<DecodeRow> rows = faultsAllOver(validReplay(sampleBody()), 16);
  const DecodeRow more[] = {
      {"bad flag", validReplay(badFlag.bytes())},
      {"a body of two bytes", validReplay(std::string(2, '\0'))},
      {"an empty stream", replayFile(Head{}, compressBody(""))},
      {"the head alone", headBytes(Head{})},
      {"bad checksum", replayFile(Head{}, badChecksumStream(stream))},
      {"bytes after the stream", replayFile(Head{}, trailingBytesStream(stream, "\x02garbage"))},
      {"unknown event type", validReplay(BodyWriter(minimalBody()).actionHead(ActionHead{}, 3).bytes())},
      {"read error in the head", validReplay(sampleBody()), 5},
  };
  rows.insert(rows.end(), std::begin(more), std::end(more));
  for (std::size_t chunkSize : kChunkSizes) expectSameDecodes(rows, chunkSize);
}

// A parse error in the first chunk of a long body: the decode returns at
// once, and the thread has stopped by then, a few chunks in.
TEST(InflateAhead, StopsReadingWhenDecodingStopsEarly) {
  BodyWriter body;
  RoomRecord room;
  room.locked = 2;
  body.firstFrame(0).room(room).raw(std::string(4'000'000, 'x'));
  const std::string file = validReplay(body.bytes(), 0);  // stored: the file is as long as the body
  MemorySource source(file);
  auto result = parseReplay(source, "replay.hbr", optionsFor(kThreaded[0], kMaxChunkSize));
  ASSERT_TRUE(std::holds_alternative<ParseError>(result));
  EXPECT_EQ(renderParseError(std::get<ParseError>(result)), "\"replay.hbr\" (line 1, column 24):\nUnexpected value for boolean: 2");
  EXPECT_LT(source.consumed(), std::size_t{1'000'000});
}

// Notes what a placement hears, with the chunks handed on by then (the
// readers' count, read on their thread only) and whether the started
// thread's call came on a thread of its own.
class RecordingPlacement : public ThreadPlacement {
 public:
  explicit RecordingPlacement(const std::size_t& handed) : handed_(handed) {}

  void beforeStart() override { note("before start, " + std::to_string(handed_) + " handed"); }
  void onStartedThread() override {
    note(std::this_thread::get_id() == readers_ ? "started on the readers' thread" : "started");
  }
  void afterEnd() override { note("after end, " + std::to_string(handed_) + " handed"); }

  std::vector<std::string> heard() {
    const std::lock_guard lock(mutex_);
    return heard_;
  }

 private:
  void note(std::string what) {
    const std::lock_guard lock(mutex_);
    heard_.push_back(std::move(what));
  }

  const std::size_t& handed_;
  const std::thread::id readers_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::vector<std::string> heard_;
};

// The placement hears of the thread before it starts, on the thread as it
// starts, and after it has ended, however the stream ends. A file known to
// be larger than the chunks inflated in place starts the thread at once;
// the chunks handed on are the same either way.
TEST(InflateAhead, ThePlacementHearsOfTheThreadAndAKnownLargeFileStartsItAtOnce) {
  const std::string stream = compressBody(sampleBody(), 0);
  constexpr std::size_t kChunk = 64;
  constexpr std::size_t kNoThread = ~std::size_t{0};
  struct Row {
    std::string what;
    DecodeOptions options;
    std::size_t startsAfter;  // chunks handed on before the thread starts
    std::size_t failAt = kNoFailure;
  };
  const DecodeOptions ahead{.chunkSize = kChunk, .inflateAhead = true, .readsMayBlock = false,
                            .chunksBeforeThread = 3};
  DecodeOptions small = ahead;
  small.fileSize = 3 * kChunk;
  DecodeOptions large = ahead;
  large.fileSize = 3 * kChunk + 1;
  const Row rows[] = {
      {"no thread", optionsFor(kInPlace, kChunk), kNoThread},
      {"size unknown", ahead, 3},
      {"a file within the chunks before the thread", small, 3},
      {"a larger file", large, 0},
      {"a larger file with a read error", large, 0, stream.size() / 2},
      {"a read error before the thread would start", ahead, kNoThread, kChunk},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto expected = handedOn(stream, optionsFor(kInPlace, kChunk), row.failAt);
    std::size_t handed = 0;
    RecordingPlacement placement(handed);
    DecodeOptions options = row.options;
    options.placement = &placement;
    std::vector<std::string> got;
    {
      FailingSource source(stream, kChunk, row.failAt);
      ReplayInput input(source, options);
      input.beginInflation({});
      try {
        for (auto chunk = input.next(); !chunk.empty(); ++handed, chunk = input.next()) {
          got.emplace_back(reinterpret_cast<const char*>(chunk.data()), chunk.size());
        }
        got.emplace_back("end");
      } catch (const UnhandledError& error) {
        got.emplace_back(error.what());
      }
    }
    EXPECT_EQ(got, expected);
    std::vector<std::string> heard;
    if (row.startsAfter != kNoThread) {
      heard = {"before start, " + std::to_string(row.startsAfter) + " handed", "started",
               "after end, " + std::to_string(expected.size() - 1) + " handed"};
    }
    EXPECT_EQ(placement.heard(), heard);
  }
}

TEST(InflateAhead, ReadsNothingPastTheEndOfTheStream) {
  const std::string stream = compressBody(sampleBody());
  const std::string file = replayFile(Head{}, trailingBytesStream(stream, std::string(100000, 'z')));
  for (std::size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    MemorySource counted(file, 1);  // read byte by byte, so that every byte read shows
    auto result = parseReplay(counted, "replay.hbr", optionsFor(kThreaded[0], chunkSize));
    ASSERT_TRUE(std::holds_alternative<Replay>(result));
    EXPECT_EQ(counted.consumed(), 12 + stream.size());
  }
}

}  // namespace
}  // namespace tarvik
