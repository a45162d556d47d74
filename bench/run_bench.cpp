// Whole-process figures: the built tool, run as a user runs it, beside a
// program that only inflates the same file (bare_inflate), in interleaved
// pairs. Prints, for each run of the table, the spread of both wall times,
// the median of the pairs' ratios, the tool's CPU time and both peak
// resident sets, then the table with targets and the figures of a baseline
// file ("today").
//
//   run_bench [--pairs N] [--cpu N] [--baseline FILE] [--write-baseline FILE]
//             [--tool PATH] [--inflate PATH] [--sample PATH]

#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/paired_runs.hpp"
#include "replay_writer/long_match.hpp"

namespace {

using namespace tarvik::bench;

struct Settings {
  int pairs = 21;
  int cpu = -1;  // -1: the first CPU this process may use
  std::string tool = TARVIK_TOOL_PATH;
  std::string inflate = BARE_INFLATE_PATH;
  std::string sample = TARVIK_SAMPLE_PATH;
  std::string baseline = TARVIK_BASELINE_PATH;
  std::string writeBaseline;
};

// A run of the table: the tool's words after its path, on which file, and
// the target of the median ratio (none: "no slower than today", or only
// reported).
struct Row {
  std::string key;  // its name in the baseline file
  std::string label;
  std::vector<std::string> options;
  std::string file;
  Output output = Output::DevNull;
  bool pinned = false;
  std::optional<double> limit;
  bool againstToday = false;
};

struct Measured {
  Row row;
  PairedResult result;
};

std::optional<Settings> readSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (i + 1 == argc) return std::nullopt;
    const std::string value = argv[++i];
    if (word == "--pairs") {
      settings.pairs = std::atoi(value.c_str());
    } else if (word == "--cpu") {
      settings.cpu = std::atoi(value.c_str());
    } else if (word == "--baseline") {
      settings.baseline = value;
    } else if (word == "--write-baseline") {
      settings.writeBaseline = value;
    } else if (word == "--tool") {
      settings.tool = value;
    } else if (word == "--inflate") {
      settings.inflate = value;
    } else if (word == "--sample") {
      settings.sample = value;
    } else {
      return std::nullopt;
    }
  }
  if (settings.pairs < 1) return std::nullopt;
  return settings;
}

int firstUsableCpu() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &cpus)) return cpu;
  }
  return 0;
}

// "key ratio" lines; '#' starts a comment.
std::map<std::string, double> readBaseline(const std::string& path) {
  std::map<std::string, double> ratios;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key;
    double ratio = 0;
    if (fields >> key >> ratio) ratios[key] = ratio;
  }
  return ratios;
}

bool writeBaseline(const std::string& path, const std::vector<Measured>& measured, int pairs) {
  std::ofstream out(path);
  out << "# Medians of the whole-process ratio tool / bare inflate, " << pairs << " interleaved pairs a run,\n"
      << "# written by run_bench --write-baseline; run_bench prints them as \"today\".\n";
  char ratio[16];
  for (const Measured& m : measured) {
    std::snprintf(ratio, sizeof ratio, "%.2f", m.result.medianRatio);
    out << m.row.key << ' ' << ratio << '\n';
  }
  return static_cast<bool>(out);
}

std::vector<Row> tableRows(const std::string& longFile, const std::string& sample, int cpu) {
  const std::vector<std::string> everything = {"-r", "-d", "-p", "-e", "-t", "both"};
  const std::string pinned = " (pinned to CPU " + std::to_string(cpu) + ")";
  return {
      {"header", "tarvik FILE", {}, longFile, Output::DevNull, false, 1.15, false},
      {"full", "tarvik -r -d -p -e -t both FILE > /dev/null", everything, longFile, Output::DevNull, false, 1.5,
       false},
      {"full-pipe", "tarvik -r -d -p -e -t both FILE | cat > /dev/null", everything, longFile, Output::PipeToCat,
       false, std::nullopt, false},
      {"sample", "tarvik -r -d -p -e -t both sample.hbr > /dev/null", everything, sample, Output::DevNull, false,
       std::nullopt, true},
      {"header-cpu", "tarvik FILE" + pinned, {}, longFile, Output::DevNull, true, std::nullopt, true},
      {"full-cpu", "tarvik -r -d -p -e -t both FILE" + pinned, everything, longFile, Output::DevNull, true,
       std::nullopt, true},
  };
}

struct MatchFile {
  std::size_t fileSize = 0;
  std::size_t bodySize = 0;
  std::size_t actionCount = 0;
};

// Keeps only the sizes: a forked child counts this process's heap in its
// peak resident set until it execs, so the heap stays small while the
// children run.
MatchFile writeLongMatch(const std::filesystem::path& path) {
  MatchFile sizes;
  {
    const auto match = tarvik::replay_writer::makeLongMatch();
    std::ofstream(path, std::ios::binary) << match.file;
    sizes = {match.file.size(), match.bodySize, match.actionCount};
  }
  malloc_trim(0);  // what the match took goes back to the system
  return sizes;
}

Measured measure(const Row& row, const Settings& settings) {
  Launch program;
  program.argv = {settings.tool};
  program.argv.insert(program.argv.end(), row.options.begin(), row.options.end());
  program.argv.push_back(row.file);
  program.output = row.output;
  Launch floor;
  floor.argv = {settings.inflate, row.file};
  if (row.pinned) program.cpu = floor.cpu = settings.cpu;
  return {row, runPairs(program, floor, settings.pairs)};
}

double mib(long kib) { return static_cast<double>(kib) / 1024; }

void printDetail(const Measured& m, std::size_t bodySize) {
  const PairedResult& r = m.result;
  std::printf("%s\n", m.row.label.c_str());
  std::printf("  tarvik   wall ms min %7.1f  median %7.1f  max %7.1f   cpu %7.1f ms   peak %7.1f MiB",
              r.programWall.min * 1e3, r.programWall.median * 1e3, r.programWall.max * 1e3, r.programCpu * 1e3,
              mib(r.programPeakKiB));
  if (bodySize != 0) {
    std::printf(" (%.2f x body)", static_cast<double>(r.programPeakKiB) * 1024 / static_cast<double>(bodySize));
  }
  std::printf("\n  inflate  wall ms min %7.1f  median %7.1f  max %7.1f                    peak %7.1f MiB\n",
              r.floorWall.min * 1e3, r.floorWall.median * 1e3, r.floorWall.max * 1e3, mib(r.floorPeakKiB));
  std::printf("  ratio, median of the pairs: %.2f\n", r.medianRatio);
}

std::string verdict(const Measured& m, const std::map<std::string, double>& today) {
  const double ratio = m.result.medianRatio;
  if (m.row.limit) return ratio <= *m.row.limit ? "met" : "NOT MET";
  if (!m.row.againstToday) return "reported";
  const auto found = today.find(m.row.key);
  if (found == today.end()) return "no baseline";
  // As printed: two decimals.
  if (std::round(ratio * 100) <= std::round(found->second * 100)) return "met";
  char text[48];
  std::snprintf(text, sizeof text, "%.1f %% slower than today", (ratio / found->second - 1) * 100);
  return text;
}

void printTable(const std::vector<Measured>& measured, const std::map<std::string, double>& today) {
  std::printf("\n%-54s %6s  %-9s %6s\n", "whole process, median ratio to bare inflate", "ratio", "target", "today");
  for (const Measured& m : measured) {
    char target[16] = "reported";
    if (m.row.limit) std::snprintf(target, sizeof target, "<= %.2f", *m.row.limit);
    if (m.row.againstToday) std::snprintf(target, sizeof target, "<= today");
    const auto found = today.find(m.row.key);
    char todayText[16] = "-";
    if (found != today.end()) std::snprintf(todayText, sizeof todayText, "%.2f", found->second);
    std::printf("%-54s %6.2f  %-9s %6s  %s\n", m.row.label.c_str(), m.result.medianRatio, target, todayText,
                verdict(m, today).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Settings> read = readSettings(argc, argv);
  if (!read) {
    std::fprintf(stderr,
                 "usage: %s [--pairs N] [--cpu N] [--baseline FILE] [--write-baseline FILE] [--tool PATH] "
                 "[--inflate PATH] [--sample PATH]\n",
                 argv[0]);
    return 2;
  }
  Settings settings = *read;
  if (settings.cpu < 0) settings.cpu = firstUsableCpu();

  const auto path = std::filesystem::temp_directory_path() / ("tarvik-run-bench-" + std::to_string(getpid()) + ".hbr");
  const MatchFile match = writeLongMatch(path);
  std::printf("long match: %zu bytes, inflated body %zu bytes (%.1f MiB), %zu actions\n", match.fileSize,
              match.bodySize, static_cast<double>(match.bodySize) / (1 << 20), match.actionCount);
  std::printf("each run: one warm-up, then %d pairs tool / bare inflate, interleaved\n\n", settings.pairs);

  const CapturedOutput output = captureOutput({settings.tool, "-r", "-d", "-p", "-e", "-t", "both", path.string()});
  std::vector<Measured> measured;
  bool succeeded = output.succeeded;
  for (const Row& row : tableRows(path.string(), settings.sample, settings.cpu)) {
    if (!succeeded) break;
    measured.push_back(measure(row, settings));
    succeeded = measured.back().result.succeeded;
    printDetail(measured.back(), row.file == settings.sample ? 0 : match.bodySize);
  }
  std::filesystem::remove(path);
  if (!succeeded) {
    std::printf("a run failed (the tool or bare inflate ended with a status other than 0)\n");
    return 1;
  }

  printTable(measured, readBaseline(settings.baseline));
  std::printf("\noutput of -r -d -p -e -t both on the long match: %llu bytes, hash %016llx\n",
              static_cast<unsigned long long>(output.size), static_cast<unsigned long long>(output.hash));
  if (!settings.writeBaseline.empty() && !writeBaseline(settings.writeBaseline, measured, settings.pairs)) {
    std::printf("cannot write %s\n", settings.writeBaseline.c_str());
    return 1;
  }
  return 0;
}
