#include <gtest/gtest.h>

#include <new>
#include <string>
#include <variant>

#include "decoder/parse_replay.hpp"
#include "decoder/replay_decoder.hpp"
#include "replay_writer/memory_source.hpp"
#include "replay_writer/single_kind.hpp"

namespace tarvik {
namespace {

namespace rw = replay_writer;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

TEST(ReplayMemoryLimit, HalfOfTheMachineAndOfA32BitAddressSpace) {
  struct Row {
    std::uint64_t physical;
    std::size_t pointerSize;
    std::uint64_t limit;
  };
  const Row rows[] = {
      {16 * kGiB, 8, 8 * kGiB},
      {16 * kGiB, 4, kGiB},
      {kGiB, 4, kGiB / 2},
      {3 * kGiB, 4, kGiB},
      {0, 8, kNoMemoryLimit},  // the system does not say
      {0, 4, kGiB},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.physical) + " bytes, pointers of " + std::to_string(row.pointerSize));
    EXPECT_EQ(replayMemoryLimit(row.physical, row.pointerSize), row.limit);
  }
}

enum class Outcome { Decoded, OutOfMemory };

Outcome decodeWithin(const std::string& file, std::uint64_t limit) {
  rw::MemorySource source(file);
  try {
    auto decoded = decodeReplay(source, "replay.hbr", kMaxChunkSize, limit);
    EXPECT_TRUE(std::holds_alternative<Replay>(decoded));
    return Outcome::Decoded;
  } catch (const std::bad_alloc&) {
    return Outcome::OutOfMemory;
  }
}

// Each kind of record that makes a replay large, 4 MiB of it: decoding stops
// once it has passed a limit of 1 MiB, and goes through under 64 MiB.
TEST(ReplayMemoryLimit, AReplayPastTheLimitEndsAsWhenMemoryRunsOut) {
  for (const rw::SingleKind kind : {rw::SingleKind::DiscMoves, rw::SingleKind::LongChats,
                                    rw::SingleKind::NewPlayersNoNames, rw::SingleKind::Discs,
                                    rw::SingleKind::ListedPlayers}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::string file = rw::makeSingleKindMatch(kind, 4 * kMiB).file;
    EXPECT_EQ(decodeWithin(file, kMiB), Outcome::OutOfMemory);
    EXPECT_EQ(decodeWithin(file, 64 * kMiB), Outcome::Decoded);
  }
}

}  // namespace
}  // namespace tarvik
