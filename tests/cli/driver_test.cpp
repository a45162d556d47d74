#include "cli/driver.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "io/writer.hpp"
#include "replay_writer/replay_writer.hpp"
#include "replay_writer/single_kind.hpp"
#include "tests/support/memory_short_sink.hpp"

namespace tarvik {
namespace {

namespace rw = replay_writer;
namespace fs = std::filesystem;

struct DriverRun {
  int status = 0;
  std::string out;
  std::string err;
};

DriverRun runWithLimit(const std::vector<std::string>& words, std::uint64_t memoryLimit) {
  StringSink out;
  StringSink err;
  DriverRun run;
  {
    Writer outWriter(out, Buffering::Block);
    Writer errWriter(err, Buffering::Line);
    run.status = runTarvik(words, outWriter, errWriter, memoryLimit);
  }
  run.out = out.text;
  run.err = err.text;
  return run;
}

// A replay file in the system's temporary folder, removed at the end.
class TemporaryReplay {
 public:
  explicit TemporaryReplay(const std::string& bytes)
      : path_(fs::temp_directory_path() / ("tarvik-driver-test-" + std::to_string(std::random_device{}()) + ".hbr")) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TemporaryReplay() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  TemporaryReplay(const TemporaryReplay&) = delete;
  TemporaryReplay& operator=(const TemporaryReplay&) = delete;

  [[nodiscard]] std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

// A run whose standard output goes to `out`, through which memory runs
// short; allocations succeed again once the run has returned.
int runShortOfMemory(const std::vector<std::string>& words, testing::MemoryShortSink& out, StringSink& err) {
  Writer outWriter(out, Buffering::Block);
  Writer errWriter(err, Buffering::Line);
  const int status = runTarvik(words, outWriter, errWriter, std::uint64_t{64} << 20);
  out.endFailing();
  return status;
}

// A replay larger than the memory allowed for it ends the run as an
// allocation that fails does: one line on standard error, status 1, nothing
// on standard output.
TEST(Driver, AReplayPastTheMemoryLimitEndsTheRunAsOutOfMemory) {
  const TemporaryReplay replay(rw::makeSingleKindMatch(rw::SingleKind::DiscMoves, 4 << 20).file);
  const std::vector<std::string> words = {"/usr/bin/tarvik", "-e", replay.path()};

  const DriverRun limited = runWithLimit(words, 1 << 20);
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.out, "");
  EXPECT_EQ(limited.err, "tarvik: out of memory\r\n");

  const DriverRun allowed = runWithLimit(words, std::uint64_t{64} << 20);
  EXPECT_EQ(allowed.status, 0);
  EXPECT_EQ(allowed.err, "");
  EXPECT_NE(allowed.out.find("Events:"), std::string::npos);
}

// Disc moves, enough for the event lines to be shared out among threads,
// with a chat in their midst whose line takes more memory than any other:
// each byte of its message becomes a replacement character of three.
std::string movesAroundAMemoryHungryChat() {
  rw::PlayerRecord ann;
  ann.id = 1;
  ann.name = "Ann";
  rw::BodyWriter body = rw::minimalBody(std::span(&ann, 1));
  for (std::uint32_t n = 0; n < 100000; ++n) {
    if (n == 70000) body.chat(rw::ActionHead{0, 0, 1}, std::string(65535, '\xFF'));
    body.discMove(rw::ActionHead{1, 1, 1}, static_cast<std::uint8_t>(n % 32));
  }
  return rw::validReplay(body.bytes());
}

// Memory that runs out for a line of the report, once the replay is decoded
// and the report has begun, on whichever thread forms the line: the lines
// before it reach standard output, then the run ends out of memory.
TEST(Driver, ALineWithoutMemoryEndsTheRunAfterTheLinesBeforeIt) {
  const TemporaryReplay replay(movesAroundAMemoryHungryChat());
  const std::vector<std::string> words = {"tarvik", "-e", replay.path()};
  const DriverRun whole = runWithLimit(words, std::uint64_t{64} << 20);
  ASSERT_EQ(whole.status, 0);
  const std::size_t chatLine = whole.out.rfind('\n', whole.out.find("\xEF\xBF\xBD")) + 1;

  // Allocations of a run's lines fail, and so do those of the chat's line.
  testing::MemoryShortSink out(whole.out.size(), 1,
                               {.threads = testing::AllocatingThreads::All, .minSize = std::size_t{1} << 17});
  StringSink err;
  EXPECT_EQ(runShortOfMemory(words, out, err), 1);
  EXPECT_EQ(err.text, "tarvik: out of memory\r\n");
  EXPECT_TRUE(out.text == whole.out.substr(0, chatLine))
      << out.text.size() << " bytes, not the " << chatLine << " before the chat";
}

// Memory that has run out for good, once the report has begun: saying so
// takes none, and the run ends with its line and status rather than with an
// exception that nothing catches.
TEST(Driver, OutOfMemoryIsSaidWithNoMemoryLeft) {
  const TemporaryReplay replay(movesAroundAMemoryHungryChat());
  const std::vector<std::string> words = {"tarvik", "-e", replay.path()};
  for (const std::size_t firstFailing : {1, 2, 5}) {
    SCOPED_TRACE(firstFailing);
    testing::MemoryShortSink out(std::size_t{16} << 20, firstFailing, {.threads = testing::AllocatingThreads::All});
    StringSink err;
    err.text.reserve(256);  // the message is taken without memory
    EXPECT_EQ(runShortOfMemory(words, out, err), 1);
    EXPECT_EQ(err.text, "tarvik: out of memory\r\n");
    EXPECT_EQ(out.text.back(), '\n');
  }
}

}  // namespace
}  // namespace tarvik
