// Times the whole tool on the large synthetic replay (-r -d -p -e -t both,
// standard output to /dev/null) beside a plain inflate pass over the same
// file, and splits the in-process time into decoding and the report.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "bench/bench_support.hpp"
#include "decoder/parse_replay.hpp"
#include "io/writer.hpp"
#include "replay_writer/long_match.hpp"
#include "replay_writer/memory_source.hpp"
#include "report/report.hpp"

namespace {

using tarvik::bench::Clock;
using tarvik::bench::secondsSince;

// Counts what the report writes: the timed runs pay no more than writing to
// /dev/null would cost.
class CountingSink : public tarvik::ByteSink {
 public:
  void write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

// Hashes every byte the report writes (in an untimed run), so that a change
// in the output shows whatever the writer's block boundaries.
class HashingSink : public tarvik::ByteSink {
 public:
  void write(std::string_view bytes) override {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
  }
  std::uint64_t hash = 14695981039346656037ULL;
};

// One run of the built tool; returns its exit status.
int runTool(const std::string& replayPath) {
  const pid_t child = fork();
  if (child == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execl(TARVIK_TOOL_PATH, "tarvik", "-r", "-d", "-p", "-e", "-t", "both", replayPath.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

tarvik::ReportSettings everything() {
  tarvik::ReportSettings settings;
  settings.showRoom = settings.showDiscs = settings.showPlayers = settings.showEvents = true;
  settings.timeFormat = tarvik::TimeFormat::Both;
  return settings;
}

}  // namespace

int main() {
  constexpr int kRuns = 5;
  const auto match = tarvik::replay_writer::makeLongMatch();
  const auto path = std::filesystem::temp_directory_path() / ("tarvik-run-bench-" + std::to_string(getpid()) + ".hbr");
  std::ofstream(path, std::ios::binary) << match.file;
  std::printf("replay: %zu bytes, inflated body %zu bytes, %zu actions\n", match.file.size(), match.bodySize,
              match.actionCount);

  double inflateBest = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    tarvik::bench::inflateOnly(match.file);
    inflateBest = std::min(inflateBest, secondsSince(start));
  }

  double runBest = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    const int status = runTool(path.string());
    runBest = std::min(runBest, secondsSince(start));
    if (status != 0) {
      std::printf("the tool ended with status %d\n", status);
      return 1;
    }
  }

  double decodeBest = 1e9;
  double reportBest = 1e9;
  CountingSink output;
  HashingSink hashed;
  for (int i = 0; i < kRuns; ++i) {
    tarvik::replay_writer::MemorySource source(match.file);
    const auto decodeStart = Clock::now();
    auto decoded = tarvik::parseReplay(source, path.string());
    decodeBest = std::min(decodeBest, secondsSince(decodeStart));
    output = CountingSink();
    tarvik::Writer out(output, tarvik::Buffering::Block);
    const auto reportStart = Clock::now();
    tarvik::renderPlain(everything(), std::get<tarvik::Replay>(decoded), out);
    out.flush();
    reportBest = std::min(reportBest, secondsSince(reportStart));
    if (i == kRuns - 1) {
      tarvik::Writer hashedOut(hashed, tarvik::Buffering::Block);
      tarvik::renderPlain(everything(), std::get<tarvik::Replay>(decoded), hashedOut);
    }
  }
  std::filesystem::remove(path);

  std::printf("inflate only:             %.3f s (best of %d)\n", inflateBest, kRuns);
  std::printf("whole run, -r -d -p -e -t both, to /dev/null: %.3f s (best of %d)\n", runBest, kRuns);
  std::printf("ratio:                    %.2f (target <= 3.00)\n", runBest / inflateBest);
  std::printf("in process: decode %.3f s, report %.3f s (%.1f ns a line of %zu actions)\n", decodeBest,
              reportBest, reportBest * 1e9 / static_cast<double>(match.actionCount), match.actionCount);
  std::printf("report: %zu bytes, hash %016llx\n", output.size, static_cast<unsigned long long>(hashed.hash));
  return 0;
}
