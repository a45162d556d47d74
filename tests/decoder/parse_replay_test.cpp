#include "decoder/parse_replay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

#include "decode_test_support.hpp"
#include "tests/decoder/source_position.hpp"

namespace tarvik {
namespace {

using namespace replay_writer;
using testing::expectOutcome;

std::string bytesOf(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// A body whose 14 zero bytes start at line 4, column 31: the last of three
// line feeds is the first byte of the ball's y coordinate, 30 bytes before.
BodyWriter bodyUpToZeroBytesAtLine4Column31() {
  RoomRecord room;
  room.ballX = std::bit_cast<double>(std::uint64_t{0x0000000000000A0A});
  room.ballY = std::bit_cast<double>(std::uint64_t{0x0A00000000000000});
  BodyWriter body;
  body.firstFrame(0).room(room).inProgress(0).playerCount(0);
  return body;
}

TEST(ParseReplay, WorkedExamples) {
  struct Row {
    const char* what;
    std::string file;
    const char* expected;
  };
  BodyWriter badFlag;
  badFlag.firstFrame(0).text("abcde").u8(2);
  const Row rows[] = {
      {"wrong magic", bytesOf({0, 0, 0, 5, 'H', 'B', 'R', 'X'}),
       "Parsing failed: \"replay.hbr\" (line 1, column 9):\n"
       "Did not find correct HBR header. Expected HBRP, found \"HBRX\""},
      {"wrong magic with control bytes", bytesOf({0, 0, 0, 5, 0, 0x0A, 0x42, 0xFF}),
       "Parsing failed: \"replay.hbr\" (line 2, column 3):\n"
       "Did not find correct HBR header. Expected HBRP, found \"\\NUL\\nB\\255\""},
      {"bad flag byte", validReplay(badFlag.bytes()),
       "Parsing failed: \"replay.hbr\" (line 1, column 25):\nUnexpected value for boolean: 2"},
      {"end of input inside a record", validReplay(bytesOf({0, 0})),
       "Parsing failed: \"replay.hbr\" (line 1, column 15):\nunexpected end of input"},
      {"non-zero byte among the zero bytes",
       validReplay(bodyUpToZeroBytesAtLine4Column31().raw(bytesOf({0, 0, 1})).raw(std::string(11, '\0')).bytes()),
       "Parsing failed: \"replay.hbr\" (line 4, column 33):\nunexpected \"\\SOH\"\nexpecting \"\\NUL\""},
      {"end of input among the zero bytes",
       validReplay(bodyUpToZeroBytesAtLine4Column31().raw(std::string(5, '\0')).bytes()),
       "Parsing failed: \"replay.hbr\" (line 4, column 36):\nunexpected end of input\nexpecting \"\\NUL\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    expectOutcome(row.file, row.expected);
  }
}

TEST(ParseReplay, HeadFaults) {
  struct Row {
    const char* what;
    std::string file;
    const char* expected;
  };
  const Row rows[] = {
      {"empty file", "", "Parsing failed: \"replay.hbr\" (line 1, column 1):\nunexpected end of input"},
      {"end inside the version", bytesOf({0, 0, 0}),
       "Parsing failed: \"replay.hbr\" (line 1, column 4):\nunexpected end of input"},
      {"end after the magic", bytesOf({0, 0, 0, 5, 'H', 'B', 'R', 'P'}),
       "Parsing failed: \"replay.hbr\" (line 1, column 9):\nunexpected end of input"},
      {"end inside the frame count", bytesOf({0, 0, 0, 5, 'H', 'B', 'R', 'P', 0, 0}),
       "Parsing failed: \"replay.hbr\" (line 1, column 11):\nunexpected end of input"},
      {"a version of 10 moves to the next line", bytesOf({0, 0, 0, 10, 'H', 'B', 'R', 'p'}),
       "Parsing failed: \"replay.hbr\" (line 2, column 5):\n"
       "Did not find correct HBR header. Expected HBRP, found \"HBRp\""},
      {"a tab in the version", bytesOf({0, 0, 9, 0, 'h', 'b', 'r', 'p'}),
       "Parsing failed: \"replay.hbr\" (line 1, column 14):\n"
       "Did not find correct HBR header. Expected HBRP, found \"hbrp\""},
      {"a zero in the magic", bytesOf({0, 0, 0, 5, 'H', 'B', 'R', 0}),
       "Parsing failed: \"replay.hbr\" (line 1, column 9):\n"
       "Did not find correct HBR header. Expected HBRP, found \"HBR\\NUL\""},
      {"a head and an empty stream", replayFile(Head{}, compressBody("")),
       "Parsing failed: \"replay.hbr\" (line 1, column 13):\nunexpected end of input"},
      {"the head alone", headBytes(Head{}), "Codec.Compression.Zlib: premature end of compressed stream"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    expectOutcome(row.file, row.expected);
  }
}

PlayerRecord ann() {
  PlayerRecord player;
  player.id = 1;
  player.name = "Ann";
  player.country = "de";
  return player;
}

// Errors inside the body: each row plants one fault in an otherwise valid
// body; positions count from column 13, after the head.
TEST(ParseReplay, BodyFaults) {
  struct Row {
    const char* what;
    std::string body;
    const char* expected;
  };
  const PlayerRecord player = ann();
  const ActionHead noDelta{};
  // Room "Room": 49 bytes after the 4 of the first frame.
  RoomRecord customStadium;
  customStadium.stadium = 255;
  RoomRecord stadium254;
  stadium254.stadium = 254;
  PlayerRecord badDesync = ann();
  badDesync.desync = 2;
  const std::string valid = minimalBody().bytes();  // 4 + 49 + 1 + 4 + 14 = 72 bytes
  const Row rows[] = {
      {"custom stadium", BodyWriter().firstFrame(0).room(customStadium).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 66):\nCustom stadiums not handled yet!"},
      {"stadium 254 decodes", BodyWriter().firstFrame(0).room(stadium254).inProgress(0).playerCount(0).zeroBytes().bytes(),
       "ok"},
      {"in-progress flag 255", BodyWriter().firstFrame(0).room(RoomRecord{}).inProgress(255).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 67):\nUnexpected value for boolean: 255"},
      // 58 bytes before the entry; id 4, name 2 + 3, admin, team, number,
      // avatar 2, input 4, auto kick, then desync: its 20th byte.
      {"desync flag 2", BodyWriter().firstFrame(0).room(RoomRecord{}).inProgress(0).playerCount(1).player(badDesync).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 91):\nUnexpected value for boolean: 2"},
      {"player list ends inside an entry", BodyWriter().firstFrame(0).room(RoomRecord{}).inProgress(0).playerCount(2).player(player).u32(7).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 105):\nunexpected end of input"},
      {"no actions", valid, "ok"},
      {"unknown event type 3", BodyWriter(minimalBody()).actionHead(noDelta, 3).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 91):\nheh non-exhaustive match for 3"},
      {"unknown event type 255", BodyWriter(minimalBody()).actionHead(ActionHead{1, 5, 0}, 255).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 95):\nheh non-exhaustive match for 255"},
      {"stray 0 after the last action", BodyWriter(minimalBody()).startMatch(noDelta).u8(0).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 92):\nunexpected end of input"},
      {"stray 1 after the last action", BodyWriter(minimalBody()).startMatch(noDelta).u8(1).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 92):\nunexpected end of input"},
      {"stray 2 after the last action", BodyWriter(minimalBody()).startMatch(noDelta).u8(2).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 92):\nUnexpected value for boolean: 2"},
      {"time-update flag 7", BodyWriter(minimalBody()).u8(7).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 86):\nUnexpected value for boolean: 7"},
      {"end inside the frame delta", BodyWriter(minimalBody()).u8(1).u16(0).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 88):\nunexpected end of input"},
      {"kicked flag 3", BodyWriter(minimalBody()).departure(noDelta, 1, 3, "", 0).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 94):\nUnexpected value for boolean: 3"},
      // The flag byte 9 is a tab: the position after it is the next tab stop.
      {"banned flag 9", BodyWriter(minimalBody()).departure(noDelta, 1, 1, "x", 9).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 105):\nUnexpected value for boolean: 9"},
      {"admin flag 2 of a joining player", BodyWriter(minimalBody()).newPlayer(noDelta, 4, "Bo", 2, "").bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 100):\nUnexpected value for boolean: 2"},
      {"chat longer than the body", BodyWriter(minimalBody()).chat(noDelta, "hello").bytes().substr(0, 72 + 6 + 2 + 3),
       "Parsing failed: \"replay.hbr\" (line 1, column 96):\nunexpected end of input"},
      {"ping list cut short", BodyWriter(minimalBody()).actionHead(noDelta, 15).u8(3).u8(1).bytes(),
       "Parsing failed: \"replay.hbr\" (line 1, column 93):\nunexpected end of input"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    expectOutcome(validReplay(row.body), row.expected);
    expectOutcome(validReplay(row.body, 0), row.expected);
  }
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

using namespace replay_writer;

// A body with every section and every event kind, with line feeds and tabs
// in its texts so that positions move in every way; `boundaries` receives
// the body sizes at which the body may end (after the zero bytes and after
// each action).
std::string everyKindBody(std::vector<std::size_t>& boundaries) {
  RoomRecord room;
  room.name = "a\tb\nc";
  PlayerRecord player;
  player.id = 2;
  player.name = "x\ty";
  BodyWriter body;
  body.firstFrame(1).room(room).inProgress(1).discs(std::vector<DiscRecord>(2));
  body.players(std::vector<PlayerRecord>{player}).zeroBytes();
  boundaries.push_back(body.size());
  const std::uint8_t pings[] = {9, 10, 11};
  const ActionHead step{1, 9, 2};
  const ActionHead same{};
  const auto ended = [&](BodyWriter&) { boundaries.push_back(body.size()); };
  ended(body.newPlayer(step, 10, "new\n", 0, "\t"));
  ended(body.departure(step, 10, 1, "bye\n", 1));
  ended(body.departure(step, 2, 0, "", 0));
  ended(body.chat(same, "line\none"));
  ended(body.changeAvatar(step, "\t"));
  ended(body.startMatch(step));
  ended(body.stopMatch(same));
  ended(body.teamChange(step, 2, 1));
  ended(body.discMove(same, 10));
  ended(body.discMove(step, 9));
  ended(body.pingBroadcast(step, pings));
  return body.bytes();
}

// The position after `bytes`, as the readers count it.
SourcePos positionAfter(std::string_view bytes) {
  SourcePos position{"replay.hbr", 1, 1};
  for (char c : bytes) advancePosition(position, static_cast<std::uint8_t>(c));
  return position;
}

std::string endOfInputAt(std::string_view readBytes, bool amongZeroBytes) {
  const SourcePos at = positionAfter(readBytes);
  return "Parsing failed: \"replay.hbr\" (line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
         "):\nunexpected end of input" + (amongZeroBytes ? "\nexpecting \"\\NUL\"" : "");
}

TEST(ParseReplay, AnInflatedBodyCutAnywhereFailsWhereItEnds) {
  std::vector<std::size_t> boundaries;
  const std::string body = everyKindBody(boundaries);
  const std::string head = headBytes(Head{});
  const std::size_t zeroBytesStart = boundaries.front() - 14;
  for (std::size_t length = 0; length <= body.size(); ++length) {
    SCOPED_TRACE("body cut at " + std::to_string(length));
    const std::string prefix = body.substr(0, length);
    const bool atBoundary = std::find(boundaries.begin(), boundaries.end(), length) != boundaries.end();
    const bool amongZeroBytes = length >= zeroBytesStart && length < boundaries.front();
    for (std::size_t chunkSize : testing::kChunkSizes) {
      SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
      const std::string outcome = testing::outcomeOf(validReplay(prefix), chunkSize);
      EXPECT_EQ(outcome, atBoundary ? "ok" : endOfInputAt(head + prefix, amongZeroBytes));
    }
  }
}

TEST(ParseReplay, AFileCutAnywhereFailsCleanly) {
  std::vector<std::size_t> boundaries;
  for (int level : {0, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string file = validReplay(everyKindBody(boundaries), level);
    for (std::size_t length = 0; length < file.size(); ++length) {
      SCOPED_TRACE("file cut at " + std::to_string(length));
      const std::string expected = length < 12 ? endOfInputAt(file.substr(0, length), false)
                                               : "Codec.Compression.Zlib: premature end of compressed stream";
      for (std::size_t chunkSize : testing::kChunkSizes) {
        SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
        EXPECT_EQ(testing::outcomeOf(file.substr(0, length), chunkSize), expected);
      }
    }
    EXPECT_EQ(testing::outcomeOf(file, kMaxChunkSize), "ok");
  }
}

}  // namespace
}  // namespace tarvik
