#include "decoder/actions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decode_test_support.hpp"

namespace tarvik {
namespace {

using namespace replay_writer;
using testing::actionsOf;
using testing::decodeOk;
using testing::kChunkSizes;

const ActionHead kSameFrame{};

std::vector<PlayerRecord> listedPlayers() {
  PlayerRecord ann;
  ann.id = 3;
  ann.name = "Ann";
  ann.team = 1;
  ann.number = 7;
  ann.avatar = "AA";
  ann.discId = 1;
  return {ann};
}

// Decodes at every chunk size and hands each replay to `check`.
template <typename Check>
void forEachChunkSize(const BodyWriter& body, Check check) {
  const std::string file = validReplay(body.bytes());
  for (std::size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    const Replay replay = decodeOk(file, chunkSize);
    check(replay, actionsOf(replay));
  }
}

TEST(Actions, EveryEventKindWithItsFields) {
  const std::string longChat(70000 % 65536 + 1000, 'c');  // crosses many chunks
  const std::uint8_t pings[] = {10, 64, 70, 255, 0};
  BodyWriter body = minimalBody(listedPlayers());
  body.newPlayer(ActionHead{1, 10, 0xFFFFFFFF}, 3, "Bob the joiner", 1, "br");
  body.departure(kSameFrame, 0xFFFF, 0, "", 1);
  body.departure(kSameFrame, 3, 1, "flooding", 0);
  body.chat(ActionHead{1, 5, 0x80000000}, longChat);
  body.changeAvatar(kSameFrame, "\xf0\x9f\x98\x80");
  body.startMatch(kSameFrame).stopMatch(kSameFrame);
  body.teamChange(kSameFrame, 0xFFFFFFFF, 2);
  body.teamChange(kSameFrame, 4, 0);
  body.discMove(kSameFrame, 26);
  body.pingBroadcast(kSameFrame, pings);
  body.pingBroadcast(kSameFrame, {});
  body.chat(kSameFrame, "");

  forEachChunkSize(body, [&](const Replay& replay, const std::vector<Action>& actions) {
    ASSERT_EQ(actions.size(), 13u);
    for (std::size_t i = 0; i < actions.size(); ++i) {
      EXPECT_EQ(actions[i].actFrameCount, i < 3 ? 10u : 15u) << "action " << i;
    }
    EXPECT_EQ(actions[0].actPlayerId, -1);
    const auto& join = std::get<NewPlayer>(actions[0].actEvent);
    EXPECT_EQ(join.npId, 3);
    EXPECT_EQ(join.npName, "Bob the joiner");
    EXPECT_TRUE(join.npAdmin);
    EXPECT_EQ(join.npCountry, "br");

    const auto& quietLeave = std::get<Departure>(actions[1].actEvent);
    EXPECT_EQ(quietLeave.dId, 65535u);
    EXPECT_FALSE(quietLeave.kicked);
    EXPECT_TRUE(quietLeave.banned);
    EXPECT_FALSE(quietLeave.reason.has_value());
    const auto& kick = std::get<Departure>(actions[2].actEvent);
    EXPECT_EQ(kick.dId, 3u);
    EXPECT_TRUE(kick.kicked);
    EXPECT_FALSE(kick.banned);
    EXPECT_EQ(kick.reason, std::optional<ByteView>("flooding"));

    EXPECT_EQ(actions[3].actPlayerId, -2147483647 - 1);
    EXPECT_EQ(std::get<Chat>(actions[3].actEvent).message, longChat);
    EXPECT_EQ(std::get<ChangeAvatar>(actions[4].actEvent).avatar, "\xf0\x9f\x98\x80");
    EXPECT_TRUE(std::holds_alternative<StartMatch>(actions[5].actEvent));
    EXPECT_TRUE(std::holds_alternative<StopMatch>(actions[6].actEvent));
    const auto& moved = std::get<TeamChange>(actions[7].actEvent);
    EXPECT_EQ(moved.playerId, 4294967295u);
    EXPECT_EQ(moved.team, Team::Blue);
    EXPECT_EQ(std::get<TeamChange>(actions[8].actEvent).team, Team::Spec);
    EXPECT_EQ(std::get<DiscMove>(actions[9].actEvent).input.byte, 26);

    const auto& broadcast = std::get<PingBroadcast>(actions[10].actEvent).pings;
    ASSERT_EQ(broadcast.size(), 5u);
    const std::uint16_t expectedPings[] = {40, 256, 280, 1020, 0};  // the whole product, not its low byte
    for (std::uint32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(broadcast[i].index, i);
      EXPECT_EQ(broadcast[i].ping, expectedPings[i]);
    }
    // Stored and read back as the file's bytes, one a ping.
    ASSERT_TRUE(broadcast.holdsQuarters());
    EXPECT_TRUE(std::equal(broadcast.quarters().begin(), broadcast.quarters().end(), std::begin(pings), std::end(pings)));
    EXPECT_TRUE(std::get<PingBroadcast>(actions[11].actEvent).pings.empty());
    EXPECT_EQ(std::get<Chat>(actions[12].actEvent).message, "");

    // The joining player replaced the listed one entirely.
    const Player& bob = replay.players.at(3);
    EXPECT_EQ(bob.name, "Bob the joiner");
    EXPECT_FALSE(bob.initial);
    EXPECT_TRUE(bob.admin);
    EXPECT_EQ(bob.team, Team::Spec);
    EXPECT_EQ(bob.number, 0);
    EXPECT_EQ(bob.avatar, "");
    EXPECT_EQ(bob.country, "br");
    EXPECT_EQ(bob.pDiscId, kNoDisc);
    EXPECT_EQ(replay.players.size(), 1u);  // departures remove nobody
  });
}

TEST(Actions, FrameCounterAddsDeltasAndWraps) {
  BodyWriter body = minimalBody();
  body.discMove(kSameFrame, 0);                 // before any delta: frame 0
  body.discMove(ActionHead{1, 10, 1}, 1);
  body.discMove(ActionHead{0, 999, 1}, 2);      // a delta beside flag 0 is not written
  body.discMove(ActionHead{1, 5, 1}, 3);
  body.discMove(ActionHead{1, 4294967295u - 13, 1}, 4);  // 15 + 2^32 - 14 wraps to 1
  body.stopMatch(ActionHead{1, 7, 2});
  forEachChunkSize(body, [](const Replay&, const std::vector<Action>& actions) {
    std::vector<std::uint32_t> frames;
    for (const Action& a : actions) frames.push_back(a.actFrameCount);
    EXPECT_EQ(frames, (std::vector<std::uint32_t>{0, 10, 10, 15, 1, 8}));
  });
}

TEST(Actions, DiscMoveKeepsEveryInputByte) {
  BodyWriter body = minimalBody();
  const std::vector<std::uint8_t> inputs = {0, 3, 9, 10, 16, 20, 31, 32, 255};
  for (std::uint8_t input : inputs) body.discMove(ActionHead{1, 1, input}, input);
  forEachChunkSize(body, [&](const Replay&, const std::vector<Action>& actions) {
    ASSERT_EQ(actions.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      EXPECT_EQ(std::get<DiscMove>(actions[i].actEvent).input.byte, inputs[i]);
      EXPECT_EQ(actions[i].actPlayerId, inputs[i]);
    }
    EXPECT_EQ(std::get<DiscMove>(actions[1].actEvent).input.value().directions.size(), 2u);
    EXPECT_THROW((void)std::get<DiscMove>(actions[7].actEvent).input.value(), UnhandledError);
  });
}

// Texts that straddle chunk borders while later fields of the same event are
// read: the earlier text must survive the chunk being replaced.
TEST(Actions, TextsSurviveTheChunksAfterThem) {
  const std::string name(40, 'n');
  const std::string country(30, 'k');
  const std::string reason(50, 'r');
  BodyWriter body = minimalBody();
  for (int i = 0; i < 20; ++i) {
    body.newPlayer(kSameFrame, static_cast<std::uint32_t>(i), name + std::to_string(i), 0, country);
    body.departure(kSameFrame, 1, 1, reason + std::to_string(i), 1);
  }
  for (std::size_t chunkSize : {1, 2, 3, 7, 13, 64}) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    const Replay replay = decodeOk(validReplay(body.bytes(), 0), chunkSize);
    const auto actions = actionsOf(replay);
    ASSERT_EQ(actions.size(), 40u);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(std::get<NewPlayer>(actions[2 * i].actEvent).npName, name + std::to_string(i));
      EXPECT_EQ(std::get<NewPlayer>(actions[2 * i].actEvent).npCountry, country);
      EXPECT_EQ(std::get<Departure>(actions[2 * i + 1].actEvent).reason, reason + std::to_string(i));
      EXPECT_EQ(replay.players.at(i).name, name + std::to_string(i));
    }
  }
}

}  // namespace
}  // namespace tarvik
