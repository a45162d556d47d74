#pragma once

// Paired, interleaved timing: the measured program (A) and the floor (B)
// run as A B A B ..., so that both see the same drift of a busy machine,
// and each pair gives one ratio A / B. The figure of record is the median
// of those ratios.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "bench/child_process.hpp"

namespace tarvik::bench {

struct Spread {
  double min = 0;
  double median = 0;
  double max = 0;
};

inline double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline Spread spreadOf(const std::vector<double>& values) {
  if (values.empty()) return {};
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return {*low, medianOf(values), *high};
}

struct PairedResult {
  Spread programWall;  // seconds
  Spread floorWall;
  double medianRatio = 0;
  double programCpu = 0;  // median seconds of CPU time
  long programPeakKiB = 0;  // the largest of all its runs
  long floorPeakKiB = 0;
  bool succeeded = true;
};

// One warm-up run of each, then `pairs` pairs.
inline PairedResult runPairs(const Launch& program, const Launch& floor, int pairs) {
  PairedResult result;
  std::vector<double> programWalls, floorWalls, ratios, programCpus;
  const auto note = [&](const ChildRun& run, long& peak) {
    result.succeeded = result.succeeded && run.succeeded;
    peak = std::max(peak, run.peakKiB);
  };
  note(runChild(program), result.programPeakKiB);
  note(runChild(floor), result.floorPeakKiB);
  for (int i = 0; i < pairs && result.succeeded; ++i) {
    const ChildRun a = runChild(program);
    const ChildRun b = runChild(floor);
    note(a, result.programPeakKiB);
    note(b, result.floorPeakKiB);
    programWalls.push_back(a.wallSeconds);
    floorWalls.push_back(b.wallSeconds);
    programCpus.push_back(a.cpuSeconds);
    ratios.push_back(a.wallSeconds / b.wallSeconds);
  }
  result.programWall = spreadOf(programWalls);
  result.floorWall = spreadOf(floorWalls);
  result.medianRatio = medianOf(ratios);
  result.programCpu = medianOf(programCpus);
  return result;
}

}  // namespace tarvik::bench
