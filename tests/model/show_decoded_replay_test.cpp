// The textual form of a whole replay decoded from a file, written in one line.

#include <gtest/gtest.h>

#include <variant>

#include "decoder/parse_replay.hpp"
#include "model/show.hpp"
#include "replay_writer/memory_source.hpp"
#include "replay_writer/replay_writer.hpp"

namespace tarvik {
namespace {

namespace rw = replay_writer;

TEST(ShowDecodedReplay, WritesEveryFieldInOneLine) {
  rw::BodyWriter body;
  body.firstFrame(77).room(rw::RoomRecord{.name = "r\xC3\xA9", .timer = -0.0, .stadium = 6}).inProgress(1);
  const rw::DiscRecord disc{.posX = 0.1, .posY = 1e7, .color = 0xFF00, .mask = 65, .group = 0xFFFFFFFF};
  body.discs(std::span(&disc, 1));
  const rw::PlayerRecord players[] = {{.id = 3, .name = "A\"b"}, {.id = 0xFFFFFFFF, .name = "Z", .team = 2}};
  body.players(players).zeroBytes();
  const std::uint8_t pings[] = {70, 255};
  body.newPlayer({.timeFlag = 1, .delta = 120, .actor = 0xFFFFFFFF}, 5, "N", 1, "")
      .departure({.actor = 3}, 65535, 1, "", 1)
      .teamChange({.actor = 3}, 0xFFFFFFFF, 1)
      .discMove({.actor = 3}, 5)
      .pingBroadcast({.actor = 3}, pings)
      .chat({.actor = 3}, "\x0EH");
  const std::string file = rw::replayFile({.version = 7, .frameCount = 60}, rw::compressBody(body.bytes()));
  rw::MemorySource source(file);
  auto decoded = parseReplay(source, "t.hbr");
  ASSERT_TRUE(std::holds_alternative<Replay>(decoded));

  const std::string expected =
      "Replay {version = 7, frameCount = 60, firstFrame = 77, "
      "room = Room {roomName = \"r\\195\\169\", locked = False, scoreLimit = 3, timeLimit = 3, rules = 0, "
      "kickoffTaken = False, kickoffSide = Red, ballCoords = (0.0,0.0), redScore = 0, blueScore = 0, "
      "timer = -0.0, pauseTimer = 0, stadium = BigHockey}, inProgress = True, "
      "discs = [Disc {discId = 0, pos = (0.1,1.0e7), speed = (0.0,0.0), radius = 10.0, bCoefficient = 0.5, "
      "invMass = 1.0, damping = 0.99, color = Color \"ff00\", mask = Mask [\"ball\",\"64\"], "
      "group = Mask [\"all\"]}], "
      "players = fromList [(-1,Player {name = \"Z\", initial = True, admin = False, team = Blue, number = 0, "
      "avatar = \"\", input = 0, autoKick = False, desync = False, country = \"\", handicap = 0, "
      "pDiscId = 4294967295}),(3,Player {name = \"A\\\"b\", initial = True, admin = False, team = Spec, "
      "number = 0, avatar = \"\", input = 0, autoKick = False, desync = False, country = \"\", handicap = 0, "
      "pDiscId = 4294967295}),(5,Player {name = \"N\", initial = False, admin = True, team = Spec, number = 0, "
      "avatar = \"\", input = 0, autoKick = False, desync = False, country = \"\", handicap = 0, "
      "pDiscId = 4294967295})], "
      "events = [Action {actPlayerId = -1, actFrameCount = 120, actEvent = NewPlayer {npId = 5, npName = \"N\", "
      "npAdmin = True, npCountry = \"\"}},"
      "Action {actPlayerId = 3, actFrameCount = 120, actEvent = Departure {dId = 65535, kicked = True, "
      "banned = True, reason = Just \"\"}},"
      "Action {actPlayerId = 3, actFrameCount = 120, actEvent = TeamChange 4294967295 Red},"
      "Action {actPlayerId = 3, actFrameCount = 120, actEvent = DiscMove (Move [Up,Left])},"
      "Action {actPlayerId = 3, actFrameCount = 120, actEvent = PingBroadcast [(0,280),(1,1020)]},"
      "Action {actPlayerId = 3, actFrameCount = 120, actEvent = Chat \"\\SO\\&H\"}]}";
  EXPECT_EQ(show(std::get<Replay>(decoded)), expected);
}

}  // namespace
}  // namespace tarvik
