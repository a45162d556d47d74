#pragma once

// What the benchmarks share: a clock, and the floor every figure is set
// beside: a plain zlib inflate pass over a replay's body.

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "io/chunk_source.hpp"
#include "replay_writer/memory_source.hpp"

namespace tarvik::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Inflates the body of a replay file in the decoder's chunk sizes, touching
// nothing else; returns a checksum so the work is not optimised away.
inline std::uint64_t inflateOnly(const std::string& file) {
  replay_writer::MemorySource source(file);
  std::vector<std::uint8_t> in(kMaxChunkSize);
  std::vector<std::uint8_t> out(kMaxChunkSize);
  std::size_t n = source.read(in);
  z_stream z{};
  z.next_in = in.data() + 12;
  z.avail_in = static_cast<uInt>(n - 12);
  inflateInit(&z);
  std::uint64_t sum = 0;
  for (;;) {
    if (z.avail_in == 0) {
      n = source.read(in);
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(n);
    }
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_NO_FLUSH);
    sum += out[0] + (out.size() - z.avail_out);
    if (status != Z_OK) break;
  }
  inflateEnd(&z);
  return sum;
}

}  // namespace tarvik::bench
