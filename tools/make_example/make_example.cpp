// Writes the bundled sample replay: a short match with players listed and
// joining, chat, team changes, moves and kicks, pings, a kick with a reason
// and a match in progress with its discs.
//
//   make_example examples/sample.hbr

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "replay_writer/replay_writer.hpp"

namespace rw = tarvik::replay_writer;

namespace {

std::string sampleBody() {
  rw::BodyWriter body;
  rw::RoomRecord room{.name = "Friday league \xE2\x9A\xBD", .locked = 1, .scoreLimit = 3, .timeLimit = 5,
                      .kickoffTaken = 1, .kickoffSide = 1, .ballX = 12.5, .ballY = -3.25, .redScore = 1,
                      .blueScore = 0, .timer = 83.75, .stadium = 3};
  body.firstFrame(4980).room(room).inProgress(1);
  const std::vector<rw::DiscRecord> discs = {
      {.posX = 12.5, .posY = -3.25, .speedX = 1.5, .radius = 10, .invMass = 1, .color = 0xFFFFFF, .mask = 63,
       .group = 193},
      {.posX = -200, .posY = 15, .radius = 15, .invMass = 0.5, .damping = 0.96, .color = 0xE56E56, .mask = 39,
       .group = 2},
      {.posX = 180, .posY = -40, .speedY = -2.25, .radius = 15, .invMass = 0.5, .damping = 0.96,
       .color = 0x5689E5, .mask = 0xFFFFFFFF, .group = 4},
  };
  body.discs(discs);
  const std::vector<rw::PlayerRecord> players = {
      {.id = 1, .name = "Ana", .admin = 1, .team = 1, .number = 9, .avatar = "10", .country = "pt", .discId = 1},
      {.id = 2, .name = "J\xC3\xBCrgen", .team = 2, .number = 4, .country = "de", .handicap = 50, .discId = 2},
      {.id = 3, .name = "watcher", .team = 0, .country = "fr"},
  };
  body.players(players).zeroBytes();
  const std::uint8_t pings[] = {12, 30, 71};
  body.newPlayer({.timeFlag = 1, .delta = 30, .actor = 0}, 4, "Kenji", 0, "jp")
      .chat({.timeFlag = 1, .delta = 45, .actor = 4}, "hello all")
      .teamChange({.timeFlag = 1, .delta = 60, .actor = 1}, 4, 2)
      .discMove({.timeFlag = 1, .delta = 2, .actor = 1}, 1)
      .discMove({.actor = 2}, 6)
      .discMove({.timeFlag = 1, .delta = 3, .actor = 1}, 17)
      .discMove({.timeFlag = 1, .delta = 5, .actor = 4}, 16)
      .discMove({.timeFlag = 1, .delta = 7, .actor = 1}, 0)
      .pingBroadcast({.timeFlag = 1, .delta = 20, .actor = 0}, pings)
      .chat({.timeFlag = 1, .delta = 240, .actor = 3}, "gg \xF0\x9F\x98\x80")
      .stopMatch({.timeFlag = 1, .delta = 90, .actor = 1})
      .departure({.timeFlag = 1, .delta = 60, .actor = 1}, 3, 1, "spamming the chat", 0)
      .changeAvatar({.timeFlag = 1, .delta = 30, .actor = 2}, "JB")
      .startMatch({.timeFlag = 1, .delta = 120, .actor = 1})
      .departure({.timeFlag = 1, .delta = 3600, .actor = 4}, 4, 0, "", 0);
  return body.bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_example OUTPUT\n");
    return 2;
  }
  const std::string file = rw::replayFile({.version = 7, .frameCount = 9210}, rw::compressBody(sampleBody(), 9));
  std::ofstream(argv[1], std::ios::binary) << file;
  return 0;
}
