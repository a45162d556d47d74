// Writes the fuzzer's seed inputs, made with the replay writer, into the
// directory named on the command line.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "replay_writer/long_match.hpp"
#include "replay_writer/replay_writer.hpp"
#include "seed_file.hpp"

namespace {

using namespace tarvik::replay_writer;

std::string everyKindBody() {
  PlayerRecord player;
  player.id = 1;
  player.name = "Ann";
  player.country = "de";
  BodyWriter body;
  body.firstFrame(0).room(RoomRecord{}).inProgress(1).discs(std::vector<DiscRecord>(2));
  body.players(std::vector<PlayerRecord>{player}).zeroBytes();
  const std::uint8_t pings[] = {10, 64, 255};
  const ActionHead step{1, 6, 1};
  body.newPlayer(step, 2, "Bob", 1, "br").departure(step, 2, 1, "bye", 1).departure(step, 1, 0, "", 0);
  body.chat(ActionHead{}, "hello").changeAvatar(step, "XY").startMatch(step).stopMatch(step);
  body.teamChange(step, 1, 2).discMove(ActionHead{}, 17).discMove(step, 40).pingBroadcast(step, pings);
  return body.bytes();
}

bool writeSeed(const std::string& directory, const std::string& name, std::uint8_t control, const std::string& data) {
  return tarvik::fuzz::writeSeedFile(directory, name, static_cast<char>(control) + data);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  const std::string body = everyKindBody();
  const std::string stream = compressBody(body);
  const std::uint8_t file = 0;
  const std::uint8_t inflated = tarvik::fuzz::kBodyMode;
  const std::uint8_t smallChunks = 4 << 1;  // chunk size 7
  const auto match = makeLongMatch(LongMatchOptions{.minutes = 1, .players = 6, .actionsPerSecond = 60});
  const bool ok = writeSeed(directory, "every-kind-file", file, validReplay(body)) &&
                  writeSeed(directory, "every-kind-file-stored", smallChunks, validReplay(body, 0)) &&
                  writeSeed(directory, "every-kind-body", inflated, body) &&
                  writeSeed(directory, "every-kind-body-small-chunks", inflated | smallChunks, body) &&
                  writeSeed(directory, "minimal-body", inflated, minimalBody().bytes()) &&
                  writeSeed(directory, "truncated", file, replayFile(Head{}, truncatedStream(stream, stream.size() / 2))) &&
                  writeSeed(directory, "bad-checksum", file, replayFile(Head{}, badChecksumStream(stream))) &&
                  writeSeed(directory, "trailing-bytes", file, replayFile(Head{}, trailingBytesStream(stream, "xyz"))) &&
                  writeSeed(directory, "bad-magic", file, replayFile(Head{5, "HBRX", 0}, stream)) &&
                  writeSeed(directory, "long-match", file, match.file);
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write the seeds into %s\n", argv[0], directory.c_str());
    return 1;
  }
  return 0;
}
