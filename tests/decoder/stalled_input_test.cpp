// A replay that arrives through a pipe can stop half-way, its writer waiting
// to send more. Once the bytes at hand decide the outcome (a parse error, a
// zlib fault, the end of the stream), the decode ends without a read that
// waits for more: on one thread, and with the inflating thread allowed.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "decode_test_support.hpp"
#include "decoder/body_inflater.hpp"
#include "decoder/inflation_ring.hpp"

namespace tarvik {
namespace {

using namespace replay_writer;
using testing::kChunkSizes;

// Far longer than any decode here takes. A read that stalls gives the end of
// the data after it, so that a decode that waits for it fails its test
// rather than hang.
constexpr auto kGuard = std::chrono::seconds(30);

// Hands out `sent`, at most `maxChunk` bytes a read; then, like a pipe whose
// writer has sent that much and waits, keeps the next read waiting until
// released (or until the guard time is over), and then ends the data.
class StallingSource : public MemorySource {
 public:
  StallingSource(std::string_view sent, std::size_t maxChunk) : MemorySource(sent, maxChunk), size_(sent.size()) {}

  std::size_t read(std::span<std::uint8_t> into) override {
    if (consumed() < size_) return MemorySource::read(into);
    std::unique_lock lock(mutex_);
    stalled_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, kGuard, [&] { return released_; });
    over_ = true;
    return 0;
  }

  // A read has waited for bytes that were not sent.
  bool stalled() {
    const std::lock_guard lock(mutex_);
    return stalled_;
  }
  // A read that waited has returned.
  bool stallOver() {
    const std::lock_guard lock(mutex_);
    return over_;
  }
  void release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Releases the source once a read waits, or once it is released anyway.
  void releaseWhenStalled() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kGuard, [&] { return stalled_ || released_; });
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::size_t size_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stalled_ = false;
  bool released_ = false;
  bool over_ = false;
};

// Good actions, then an action whose time flag is 2, then more good ones
// that the writer has not sent.
struct BadActionBody {
  std::string bytes;
  std::size_t badAt;  // the bad byte's place in the body
};

// Sixty good actions, each a chat.
BodyWriter chatsBody() {
  BodyWriter body = minimalBody();
  for (std::uint32_t i = 0; i < 60; ++i) body.chat(ActionHead{}, "message number " + std::to_string(i));
  return body;
}

BadActionBody badActionBody() {
  const BodyWriter body = chatsBody();
  BadActionBody bad{body.bytes(), body.size()};
  bad.bytes += '\x02';
  BodyWriter later;
  for (std::uint32_t i = 0; i < 2000; ++i) later.discMove(ActionHead{1, 3, i}, static_cast<std::uint8_t>(i % 32));
  bad.bytes += later.bytes();
  return bad;
}

struct Row {
  std::string what;
  std::string file;
  std::size_t sent;  // bytes of the file the writer has sent before it waits
};

std::vector<Row> stalledFiles() {
  const BadActionBody bad = badActionBody();
  const std::string goodStream = compressBody(chatsBody().bytes());
  std::vector<Row> rows;
  for (int level : {0, 6}) {
    const std::string stream = compressBody(bad.bytes, level);
    const std::size_t sent = 12 + streamBytesFor(stream, bad.badAt + 1);
    EXPECT_LT(sent, 12 + stream.size());  // the writer has more to send
    rows.push_back({"a bad action, level " + std::to_string(level), replayFile(Head{}, stream), sent});
  }
  rows.push_back({"a whole good stream", replayFile(Head{}, goodStream), 12 + goodStream.size()});
  const std::string badChecksum = replayFile(Head{}, badChecksumStream(goodStream));
  rows.push_back({"a whole stream with a bad checksum", badChecksum, badChecksum.size()});
  return rows;
}

TEST(StalledInput, TheBytesAtHandDecideTheOutcomeWithoutWaitingForMore) {
  struct Mode {
    const char* name;
    DecodeOptions options;
  };
  const Mode modes[] = {
      {"one thread", {.readsMayBlock = true}},
      {"one thread, a source that never blocks", {.readsMayBlock = false}},
      {"the thread allowed from the first chunk", {.inflateAhead = true, .readsMayBlock = true, .chunksBeforeThread = 0}},
  };
  for (const Row& row : stalledFiles()) {
    for (std::size_t chunkSize : kChunkSizes) {
      MemorySource whole(row.file, chunkSize);
      const std::string expected = testing::decodedText(whole, DecodeOptions{.chunkSize = chunkSize});
      for (const Mode& mode : modes) {
        SCOPED_TRACE(row.what + ", chunk size " + std::to_string(chunkSize) + ", " + mode.name);
        StallingSource source(std::string_view(row.file).substr(0, row.sent), chunkSize);
        DecodeOptions options = mode.options;
        options.chunkSize = chunkSize;
        EXPECT_EQ(testing::decodedText(source, options), expected);
        EXPECT_FALSE(source.stalled());
      }
    }
  }
}

// A source said never to block is read ahead by the thread, which may then
// sit in the stalled read: the outcome is the same once that read returns.
TEST(StalledInput, ASourceSaidNotToBlockIsReadAhead) {
  for (const Row& row : stalledFiles()) {
    for (std::size_t chunkSize : kChunkSizes) {
      SCOPED_TRACE(row.what + ", chunk size " + std::to_string(chunkSize));
      MemorySource whole(row.file, chunkSize);
      const DecodeOptions options{.chunkSize = chunkSize, .inflateAhead = true, .readsMayBlock = false,
                                  .chunksBeforeThread = 0};
      const std::string expected = testing::decodedText(whole, options);
      StallingSource source(std::string_view(row.file).substr(0, row.sent), chunkSize);
      std::thread releaser([&] { source.releaseWhenStalled(); });
      EXPECT_EQ(testing::decodedText(source, options), expected);
      source.release();
      releaser.join();
    }
  }
}

// While the thread waits in a read, the reader takes the chunks already
// inflated, however few, rather than wait for a batch.
TEST(StalledInput, TheRingHandsOnWhatIsReadyWhileItsThreadReads) {
  const BadActionBody bad = badActionBody();
  const std::string stream = compressBody(bad.bytes);
  const std::size_t wanted = bad.badAt + 1;
  const std::string sent = stream.substr(0, streamBytesFor(stream, wanted));
  for (std::size_t chunkSize : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{300}, kMaxChunkSize}) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    StallingSource source(sent, chunkSize);
    BodyInflater inflater(source, std::make_unique_for_overwrite<std::uint8_t[]>(kMaxChunkSize), {}, false);
    std::string got;
    {
      InflationRing ring(inflater, chunkSize);
      while (got.size() < wanted) {
        const auto handed = ring.next();
        got.append(handed.bytes.begin(), handed.bytes.end());
        if (handed.chunk.last()) break;
      }
      EXPECT_FALSE(source.stallOver());
      source.release();
    }
    ASSERT_GE(got.size(), wanted);
    EXPECT_EQ(got.substr(0, wanted), bad.bytes.substr(0, wanted));
  }
}

}  // namespace
}  // namespace tarvik
