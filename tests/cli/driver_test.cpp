#include "cli/driver.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "io/writer.hpp"
#include "replay_writer/single_kind.hpp"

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

// A replay larger than the memory allowed for it ends the run as an
// allocation that fails does: one line on standard error, status 1, nothing
// on standard output.
TEST(Driver, AReplayPastTheMemoryLimitEndsTheRunAsOutOfMemory) {
  const fs::path path =
      fs::temp_directory_path() / ("tarvik-driver-test-" + std::to_string(std::random_device{}()) + ".hbr");
  std::ofstream(path, std::ios::binary) << rw::makeSingleKindMatch(rw::SingleKind::DiscMoves, 4 << 20).file;
  const std::vector<std::string> words = {"/usr/bin/tarvik", "-e", path.string()};

  const DriverRun limited = runWithLimit(words, 1 << 20);
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.out, "");
  EXPECT_EQ(limited.err, "tarvik: out of memory\r\n");

  const DriverRun allowed = runWithLimit(words, std::uint64_t{64} << 20);
  EXPECT_EQ(allowed.status, 0);
  EXPECT_EQ(allowed.err, "");
  EXPECT_NE(allowed.out.find("Events:"), std::string::npos);
  fs::remove(path);
}

}  // namespace
}  // namespace tarvik
