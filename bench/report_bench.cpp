// Renders the full report of a large hand-made replay (mostly disc moves)
// into a sink that drops the bytes, and prints the time per event line.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "io/writer.hpp"
#include "model/replay.hpp"
#include "report/report.hpp"

namespace {

using namespace tarvik;

// Counts the bytes and folds them into a checksum so the work is not
// optimised away. The sum is taken over the byte stream, eight bytes at a
// time, whatever the sizes of the writes: it changes with the output, not
// with where the writer happens to flush.
class CountingSink : public ByteSink {
 public:
  void write(std::string_view bytes) override {
    size += bytes.size();
    while (!bytes.empty() && filled_ != 0) takeByte(bytes);
    for (; bytes.size() >= 8; bytes.remove_prefix(8)) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data(), 8);
      fold(word);
    }
    while (!bytes.empty()) takeByte(bytes);
  }
  // The sum with the bytes of a last, partial word.
  [[nodiscard]] std::uint64_t checksum() const {
    std::uint64_t sum = checksum_;
    for (std::size_t i = 0; i < filled_; ++i) sum = (sum ^ static_cast<unsigned char>(pending_[i])) * 0x100000001B3ull;
    return sum;
  }
  std::uint64_t size = 0;

 private:
  void fold(std::uint64_t word) { checksum_ = (checksum_ ^ word) * 0x100000001B3ull; }
  void takeByte(std::string_view& bytes) {
    pending_[filled_++] = bytes.front();
    bytes.remove_prefix(1);
    if (filled_ < 8) return;
    std::uint64_t word;
    std::memcpy(&word, pending_, 8);
    fold(word);
    filled_ = 0;
  }

  std::uint64_t checksum_ = 0;
  char pending_[8] = {};
  std::size_t filled_ = 0;
};

Replay largeReplay(std::size_t actions, std::uint32_t actionsPerFrame) {
  Replay replay;
  replay.version = 7;
  replay.frameCount = static_cast<std::uint32_t>(actions / actionsPerFrame);
  replay.inProgress = true;
  const char* names[] = {"Ann", "Bob", "el t\xC3\xA9" "cnico", "ninja\xE2\x84\xA2" "65", "GK", "Player 1",
                         "\xCE\xA9mega", "Zed", "Kim", "Lou", "Max", "Ned"};
  for (int id = 0; id < 12; ++id) {
    Player p;
    p.name = names[id];
    p.initial = true;
    p.country = "de";
    replay.players[id] = p;
  }
  static const std::uint8_t pings[] = {25, 7, 255, 16};  // a quarter of each ping
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < actions; ++i) {
    seed = seed * 1103515245 + 12345;
    const auto frame = static_cast<std::uint32_t>(i / actionsPerFrame);
    const auto actor = static_cast<std::int32_t>((seed >> 8) % 12);
    Event event = DiscMove{DeferredInput{static_cast<std::uint8_t>((seed >> 16) % 32)}};
    if (i % 1000 == 0) event = Chat{"gg %d wp"};
    if (i % 500 == 1) event = PingBroadcast{PingList(pings)};
    replay.events.push_back(Action{actor, frame, event});
  }
  return replay;
}

void run(const char* label, const Replay& replay, TimeFormat format) {
  ReportSettings opts;
  opts.showRoom = true;
  opts.showDiscs = true;
  opts.showPlayers = true;
  opts.showEvents = true;
  opts.timeFormat = format;
  double best = 1e30;
  CountingSink sink;
  for (int round = 0; round < 3; ++round) {
    sink = CountingSink{};
    const auto start = bench::Clock::now();
    {
      Writer writer(sink, Buffering::Block);
      renderPlain(opts, replay, writer);
    }
    best = std::min(best, bench::secondsSince(start));
  }
  std::printf("%-28s %8.3f s  %6.1f ns/line  %10llu bytes  checksum %016llx\n", label, best,
              best * 1e9 / static_cast<double>(replay.events.size()),
              static_cast<unsigned long long>(sink.size), static_cast<unsigned long long>(sink.checksum()));
}

}  // namespace

int main(int argc, char**) {
  constexpr std::size_t kActions = 2'000'000;
  const Replay sparse = largeReplay(kActions, 1);
  if (argc > 1) {  // one run in the seconds format, for a profiler
    run("seconds, 1 action a frame", sparse, TimeFormat::Second);
    return 0;
  }
  const Replay busy = largeReplay(kActions, 20);
  run("both, 20 actions a frame", busy, TimeFormat::Both);
  run("both, 1 action a frame", sparse, TimeFormat::Both);
  run("seconds, 1 action a frame", sparse, TimeFormat::Second);
  run("frames, 1 action a frame", sparse, TimeFormat::Frame);
  return 0;
}
