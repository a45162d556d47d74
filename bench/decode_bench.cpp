// Decodes a large synthetic replay and sets the time beside a plain zlib
// inflate pass over the same file. Prints times, their ratio, the peak heap
// memory of one decode and a checksum of the decoded replay.


#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <variant>

#include "bench/bench_support.hpp"
#include "decoder/parse_replay.hpp"
#include "replay_writer/long_match.hpp"
#include "replay_writer/memory_source.hpp"

namespace {

// Heap use of this program, counted by the replaced operator new below.
// (zlib's own state, about 40 KiB, comes from malloc and is not counted.)
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

constexpr std::size_t kHeader = 16;

void* countedAllocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t now = liveBytes += size;
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return block + kHeader;
}

void countedFree(void* pointer) {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  liveBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

std::uint64_t checksum(const tarvik::Replay& replay) {
  std::uint64_t sum = replay.version ^ (std::uint64_t{replay.frameCount} << 32) ^ replay.players.size();
  for (const tarvik::Action& action : replay.events) {
    sum = sum * 1000003 + static_cast<std::uint32_t>(action.actPlayerId);
    sum = sum * 1000003 + action.actFrameCount;
    sum = sum * 1000003 + action.actEvent.index();
    if (const auto* move = std::get_if<tarvik::DiscMove>(&action.actEvent)) sum += move->input.byte;
    if (const auto* chat = std::get_if<tarvik::Chat>(&action.actEvent)) sum += chat->message.size();
    if (const auto* pings = std::get_if<tarvik::PingBroadcast>(&action.actEvent)) {
      for (const tarvik::Ping& p : pings->pings) sum += p.ping;
    }
  }
  return sum;
}

}  // namespace

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
void operator delete(void* pointer) noexcept { countedFree(pointer); }
void operator delete[](void* pointer) noexcept { countedFree(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { countedFree(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { countedFree(pointer); }

using tarvik::bench::Clock;
using tarvik::bench::inflateOnly;
using tarvik::bench::secondsSince;

int main() {
  constexpr int kRuns = 5;
  const auto match = tarvik::replay_writer::makeLongMatch();
  std::printf("replay: %zu bytes, inflated body %zu bytes, %zu actions\n", match.file.size(), match.bodySize,
              match.actionCount);

  double inflateBest = 1e9;
  std::uint64_t inflateSum = 0;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    inflateSum = inflateOnly(match.file);
    inflateBest = std::min(inflateBest, secondsSince(start));
  }

  double decodeBest = 1e9;
  std::uint64_t sum = 0;
  std::size_t peak = 0;
  for (int i = 0; i < kRuns; ++i) {
    const std::size_t before = liveBytes.load();
    peakBytes = before;
    tarvik::replay_writer::MemorySource source(match.file);
    const auto start = Clock::now();
    auto result = tarvik::parseReplay(source, "bench.hbr");
    const double seconds = secondsSince(start);
    decodeBest = std::min(decodeBest, seconds);
    peak = peakBytes.load() - before;
    const auto* replay = std::get_if<tarvik::Replay>(&result);
    if (replay == nullptr) {
      std::printf("decoding failed: %s\n", tarvik::renderParseError(std::get<tarvik::ParseError>(result)).c_str());
      return 1;
    }
    sum = checksum(*replay);
  }

  const double memoryLimit = 2.0 * static_cast<double>(match.bodySize) + 16.0 * 1024 * 1024;
  std::printf("inflate only: %.3f s (best of %d, checksum %llu)\n", inflateBest, kRuns,
              static_cast<unsigned long long>(inflateSum));
  std::printf("decode:       %.3f s (best of %d)\n", decodeBest, kRuns);
  std::printf("ratio:        %.2f (target <= 1.50)\n", decodeBest / inflateBest);
  std::printf("peak heap while decoding: %.1f MiB (limit 2 x body + 16 MiB = %.1f MiB)\n",
              static_cast<double>(peak) / (1024 * 1024), memoryLimit / (1024 * 1024));
  std::printf("checksum of the decoded replay: %llu\n", static_cast<unsigned long long>(sum));
  return 0;
}
