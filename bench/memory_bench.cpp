// Peak memory of whole runs of the tool, `tarvik -r -d -p -e -t both FILE`
// with standard output to /dev/null, on a long match of every kind of
// action and on replays made of one kind of record each, beside the
// replay's inflated body size and the target of twice that size plus 16 MiB.
//
//   memory_bench [BODY_MIB [DIRECTORY]]
//
// BODY_MIB is the inflated body size of each replay (16 by default). With a
// DIRECTORY the replays are written there and kept, so that a run can be
// repeated by hand, e.g. `/usr/bin/time -v tarvik -r -d -p -e -t both FILE`.
//
// Each replay is made in a child process, so this program stays small: the
// peak of a child counts the memory of its parent at the fork.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/child_process.hpp"
#include "replay_writer/long_match.hpp"
#include "replay_writer/replay_writer.hpp"
#include "replay_writer/single_kind.hpp"

namespace {

namespace rw = tarvik::replay_writer;

constexpr double kMiB = 1024.0 * 1024.0;

struct Made {
  std::size_t bodySize = 0;
  std::size_t records = 0;
};

// Writes a replay made by `make` to `path` in a child process; the child
// passes the sizes back through a pipe.
template <typename Make>
bool makeReplay(Make make, const std::string& path, Made& made) {
  int channel[2];
  if (pipe(channel) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const rw::LongMatch match = make();
    std::ofstream(path, std::ios::binary) << match.file;
    const Made sizes{match.bodySize, match.actionCount};
    const bool sent = write(channel[1], &sizes, sizeof sizes) == static_cast<ssize_t>(sizeof sizes);
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  const bool received = read(channel[0], &made, sizeof made) == static_cast<ssize_t>(sizeof made);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Run {
  bool succeeded = false;
  double peakMiB = 0.0;
};

// One run of the tool with every section shown, its peak resident memory.
Run runTool(const std::string& path) {
  const tarvik::bench::ChildRun run =
      tarvik::bench::runChild({.argv = {TARVIK_TOOL_PATH, "-r", "-d", "-p", "-e", "-t", "both", path}});
  return Run{run.succeeded, static_cast<double>(run.peakKiB) * 1024.0 / kMiB};
}

}  // namespace

int main(int argc, char** argv) {
  const double bodyMiB = argc > 1 ? std::atof(argv[1]) : 16.0;
  const bool keep = argc > 2;
  const std::filesystem::path directory =
      keep ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  const auto bodyBytes = static_cast<std::size_t>(bodyMiB * kMiB);

  const std::string floorPath = (directory / ("tarvik-memory-floor-" + std::to_string(getpid()) + ".hbr")).string();
  std::ofstream(floorPath, std::ios::binary) << rw::validReplay(rw::minimalBody().bytes());
  const Run floor = runTool(floorPath);
  std::filesystem::remove(floorPath);
  std::printf("peak resident memory of whole runs: tarvik -r -d -p -e -t both FILE > /dev/null\n");
  std::printf("a minimal replay: %.1f MiB\n\n", floor.peakMiB);
  std::printf("%-32s %9s %9s %8s %9s %9s  %s\n", "replay of only", "records", "body MiB", "peak MiB", "peak/body",
              "target", "");

  bool allWithin = true;
  const auto measure = [&](std::string_view name, auto make) {
    std::string file(name);
    for (char& c : file) c = c == ' ' || c == ',' || c == '(' || c == ')' ? '-' : c;
    const std::string path = (directory / ("tarvik-only-" + file + ".hbr")).string();
    Made made;
    if (!makeReplay(make, path, made)) {
      std::printf("%-32s could not be made\n", std::string(name).c_str());
      allWithin = false;
      return;
    }
    const Run run = runTool(path);
    if (!keep) std::filesystem::remove(path);
    const double body = static_cast<double>(made.bodySize) / kMiB;
    const double target = 2 * body + 16;
    const bool within = run.succeeded && run.peakMiB <= target;
    allWithin = allWithin && within;
    std::printf("%-32s %9zu %9.1f %8.1f %9.2f %9.1f  %s", std::string(name).c_str(), made.records, body, run.peakMiB,
                run.peakMiB / body, target, within ? "within" : "OVER");
    if (!run.succeeded) std::printf(" (the run failed)");
    std::printf("\n");
  };
  measure("a long match (every kind)", [] { return rw::makeLongMatch(); });
  for (const auto& [kind, name] : rw::singleKinds()) {
    measure(name, [kind = kind, bodyBytes] { return rw::makeSingleKindMatch(kind, bodyBytes); });
  }
  return allWithin ? 0 : 1;
}
