#include "decoder/sections.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "decode_test_support.hpp"

namespace tarvik {
namespace {

using namespace replay_writer;
using testing::decodeOk;
using testing::kChunkSizes;

RoomRecord sampleRoom() {
  RoomRecord room;
  room.name = std::string("Caf\xc3\xa9\n\t\0!", 9);
  room.locked = 1;
  room.scoreLimit = 3;
  room.timeLimit = 7;
  room.rules = 0xDEADBEEF;
  room.kickoffTaken = 1;
  room.kickoffSide = 2;
  room.ballX = -12.5;
  room.ballY = std::bit_cast<double>(std::uint64_t{0x7FF8000000000001});
  room.redScore = 4294967295u;
  room.blueScore = 2;
  room.timer = 1e300;
  room.pauseTimer = 9;
  room.stadium = 10;
  return room;
}

TEST(Sections, RoomFieldsInFileOrder) {
  BodyWriter body;
  body.firstFrame(4242).room(sampleRoom()).inProgress(0).playerCount(0).zeroBytes();
  const std::string file = replayFile(Head{7, "HBRP", 123456}, compressBody(body.bytes()));
  for (std::size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    const Replay replay = decodeOk(file, chunkSize);
    EXPECT_EQ(replay.version, 7u);
    EXPECT_EQ(replay.frameCount, 123456u);
    EXPECT_EQ(replay.firstFrame, 4242u);
    const Room& room = replay.room;
    EXPECT_EQ(room.roomName, sampleRoom().name);
    EXPECT_TRUE(room.locked);
    EXPECT_EQ(room.scoreLimit, 3);
    EXPECT_EQ(room.timeLimit, 7);
    EXPECT_EQ(room.rules, 0xDEADBEEFu);
    EXPECT_TRUE(room.kickoffTaken);
    EXPECT_EQ(room.kickoffSide, Team::Blue);
    EXPECT_EQ(room.ballCoords.first, -12.5);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(room.ballCoords.second), 0x7FF8000000000001u);
    EXPECT_EQ(room.redScore, 4294967295u);
    EXPECT_EQ(room.blueScore, 2u);
    EXPECT_EQ(room.timer, 1e300);
    EXPECT_EQ(room.pauseTimer, 9);
    EXPECT_EQ(room.stadium.value(), Stadium::Custom);
    EXPECT_FALSE(replay.inProgress);
    EXPECT_TRUE(replay.discs.empty());
  }
}

TEST(Sections, DiscsGetTheirPlaceAsIdAndTheirColourAndMasks) {
  std::vector<DiscRecord> discs(3);
  discs[0].color = 0;
  discs[0].mask = 4294967295u;
  discs[0].group = 0;
  discs[1].posX = 1.5;
  discs[1].posY = -2.0;
  discs[1].speedX = 0.25;
  discs[1].speedY = -0.0;
  discs[1].radius = 15;
  discs[1].bCoefficient = 0.4;
  discs[1].invMass = 0.0;
  discs[1].damping = 0.96;
  discs[1].color = 0x0000FF00;
  discs[1].mask = 65;
  discs[1].group = 40;
  discs[2].color = 4294967295u;
  BodyWriter body;
  body.firstFrame(0).room(RoomRecord{}).inProgress(1).discs(discs).playerCount(0).zeroBytes();
  for (std::size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    const Replay replay = decodeOk(validReplay(body.bytes()), chunkSize);
    EXPECT_TRUE(replay.inProgress);
    ASSERT_EQ(replay.discs.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(replay.discs[i].discId, i);
    EXPECT_EQ(replay.discs[0].color.hex, "0");
    EXPECT_EQ(replay.discs[0].mask.names, std::vector<std::string>{"all"});
    EXPECT_TRUE(replay.discs[0].group.names.empty());
    const Disc& d = replay.discs[1];
    EXPECT_EQ(d.pos, std::make_pair(1.5, -2.0));
    EXPECT_EQ(d.speed.first, 0.25);
    EXPECT_TRUE(std::signbit(d.speed.second));
    EXPECT_EQ(d.radius, 15.0);
    EXPECT_EQ(d.bCoefficient, 0.4);
    EXPECT_EQ(d.invMass, 0.0);
    EXPECT_EQ(d.damping, 0.96);
    EXPECT_EQ(d.color.hex, "ff00");
    EXPECT_EQ(d.mask.names, (std::vector<std::string>{"ball", "64"}));
    EXPECT_EQ(d.group.names, (std::vector<std::string>{"redKO", "wall"}));
    EXPECT_EQ(replay.discs[2].color.hex, "ffffffff");
  }
}

TEST(Sections, PlayersKeyedBySignedIdLaterEntriesReplaceEarlier) {
  PlayerRecord first;
  first.id = 5;
  first.name = "first five";
  PlayerRecord second;
  second.id = 5;
  second.name = "Ann";
  second.admin = 1;
  second.team = 1;
  second.number = 10;
  second.avatar = "A1";
  second.input = 0x12345678;
  second.autoKick = 1;
  second.desync = 1;
  second.country = "de";
  second.handicap = 65535;
  second.discId = 3;
  PlayerRecord minusOne;
  minusOne.id = 0xFFFFFFFF;
  minusOne.team = 3;
  PlayerRecord lowest;
  lowest.id = 0x80000000;
  lowest.team = 0;
  PlayerRecord zero;
  zero.id = 0;
  const std::vector<PlayerRecord> players = {first, zero, minusOne, second, lowest};
  for (std::size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    const Replay replay = decodeOk(validReplay(minimalBody(players).bytes()), chunkSize);
    std::vector<std::int32_t> keys;
    for (const auto& [key, player] : replay.players) {
      keys.push_back(key);
      EXPECT_TRUE(player.initial);
    }
    EXPECT_EQ(keys, (std::vector<std::int32_t>{-2147483647 - 1, -1, 0, 5}));
    const Player& p = replay.players.at(5);
    EXPECT_EQ(p.name, "Ann");
    EXPECT_TRUE(p.admin);
    EXPECT_EQ(p.team, Team::Red);
    EXPECT_EQ(p.number, 10);
    EXPECT_EQ(p.avatar, "A1");
    EXPECT_EQ(p.input, 0x12345678u);
    EXPECT_TRUE(p.autoKick);
    EXPECT_TRUE(p.desync);
    EXPECT_EQ(p.country, "de");
    EXPECT_EQ(p.handicap, 65535);
    EXPECT_EQ(p.pDiscId, 3u);
    EXPECT_EQ(replay.players.at(-1).team, Team::Spec);
    EXPECT_EQ(replay.players.at(-1).pDiscId, kNoDisc);
    EXPECT_EQ(replay.players.at(-2147483647 - 1).team, Team::Spec);
  }
}

TEST(Sections, CountsOfTwoToTheThirtyFirstOrMoreReadNothing) {
  for (std::uint32_t count : {0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE("count " + std::to_string(count));
    PlayerRecord player;
    player.id = 9;
    player.name = "after the discs";
    BodyWriter body;
    // No disc records follow the disc count: the player list comes next.
    body.firstFrame(0).room(RoomRecord{}).inProgress(1).discCount(count);
    body.playerCount(1).player(player).zeroBytes();
    const Replay withDiscCount = decodeOk(validReplay(body.bytes()));
    EXPECT_TRUE(withDiscCount.discs.empty());
    EXPECT_EQ(withDiscCount.players.at(9).name, "after the discs");

    BodyWriter noPlayers;
    noPlayers.firstFrame(0).room(RoomRecord{}).inProgress(0).playerCount(count).zeroBytes();
    noPlayers.startMatch(ActionHead{});
    const Replay withPlayerCount = decodeOk(validReplay(noPlayers.bytes()));
    EXPECT_TRUE(withPlayerCount.players.empty());
    EXPECT_EQ(withPlayerCount.events.size(), 1u);
  }
}

}  // namespace
}  // namespace tarvik
