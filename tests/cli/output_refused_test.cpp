// Runs the built tool with a standard output that refuses its writes: a
// full disk, or a pipe whose reader has gone. The run ends with the
// refusal's message and status 1, and stops forming the report at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "replay_writer/replay_writer.hpp"
#include "tests/support/tool_runner.hpp"

namespace tarvik {
namespace {

namespace rw = replay_writer;
namespace fs = std::filesystem;

// Half a million disc moves, some 30 MB of report, and then a chat by a
// player the table lacks: a report formed to its end fails there.
std::string longReplayFailingAtTheEnd() {
  rw::BodyWriter body;
  body.firstFrame(0).room(rw::RoomRecord{}).inProgress(0);
  const rw::PlayerRecord players[] = {{.id = 1, .name = "Ann"}};
  body.players(players).zeroBytes();
  for (int i = 0; i < 500000; ++i) body.discMove({.timeFlag = 1, .delta = 1, .actor = 1}, static_cast<std::uint8_t>(i % 32));
  body.chat({.actor = 9}, "too late");
  return rw::replayFile({.version = 7, .frameCount = 500000}, rw::compressBody(body.bytes()));
}

class OutputRefused : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef TARVIK_TOOL_PATH
    GTEST_SKIP() << "the tool is not built";
#endif
    dir_ = testing::makeTemporaryDirectory("tarvik-refused");
    std::ofstream(dir_ / "long.hbr", std::ios::binary) << longReplayFailingAtTheEnd();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
};

// The run stops at the refusal: the failing chat at the end is never
// formed, so its message never shows.
TEST_F(OutputRefused, FullDiskEndsTheRunWithItsMessage) {
#ifdef TARVIK_TOOL_PATH
  if (!std::ofstream("/dev/full")) GTEST_SKIP() << "no device here that is always full: /dev/full cannot be opened";
  for (const char* format : {"frame", "both"}) {
    SCOPED_TRACE(format);
    const auto run = testing::runTool(TARVIK_TOOL_PATH, "tarvik", {"-e", "-t", format, "long.hbr"}, dir_, "/dev/full");
    EXPECT_EQ(run.err, "tarvik: <stdout>: hPutBuf: resource exhausted (No space left on device)\r\n");
    EXPECT_EQ(run.status, 1);
  }
#endif
}

// A pipe whose reader has gone refuses like a full disk; the process is not
// killed by the signal such a write raises on some systems. The message is
// the same on every system, whichever way the system says the reader has
// gone.
TEST_F(OutputRefused, PipeWithoutReaderEndsTheRunWithItsMessage) {
#ifdef TARVIK_TOOL_PATH
  const std::pair<const char*, testing::StandardOutput> pipes[] = {
      {"unnamed pipe", testing::StandardOutput::pipeWithoutReader()},
      {"named pipe", testing::StandardOutput::namedPipeWithoutReader()},
  };
  for (const auto& [name, pipe] : pipes) {
    SCOPED_TRACE(name);
    const auto run = testing::runTool(TARVIK_TOOL_PATH, "tarvik", {"-e", "long.hbr"}, dir_, pipe);
    EXPECT_EQ(run.err, "tarvik: <stdout>: hPutBuf: resource vanished (Broken pipe)\r\n");
    EXPECT_EQ(run.status, 1);
  }
#endif
}

}  // namespace
}  // namespace tarvik
