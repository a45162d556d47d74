#pragma once

// Test-only writer of replay files. Tests, benchmarks and the fuzzer build
// their replays in code with it; nothing here is part of the tool.
//
// A replay file is a 12-byte head (version, magic, frame count) followed by
// one zlib stream holding the body. The writer works in three layers:
//
//   1. BodyWriter composes the inflated body byte for byte: the first frame,
//      the room, the in-progress flag, the discs, the players, the 14 zero
//      bytes and the actions. Every field of every record is a raw value
//      (flags and team bytes are plain bytes), so a test can plant any byte,
//      and raw() appends arbitrary bytes anywhere.
//   2. compressBody() turns a body into a zlib stream at a chosen level
//      (level 0 gives stored blocks, whose inflated output follows the
//      compressed input byte for byte); the damage helpers below break a
//      stream in the usual ways.
//   3. replayFile() puts a head in front of a stream (or of any bytes).
//
// Example:
//   PlayerRecord ann;
//   ann.id = 1;
//   ann.name = "Ann";
//   BodyWriter body;
//   body.firstFrame(0).room(RoomRecord{}).inProgress(0);
//   body.playerCount(1).player(ann);
//   body.zeroBytes();
//   body.chat(ActionHead{1, 60, 1}, "hi");      // frame + 60, actor 1
//   body.discMove(ActionHead{}, 17);            // same frame, actor 0
//   std::string file = replayFile(Head{}, compressBody(body.bytes()));
//   // or: validReplay(body.bytes()), or minimalBody(players) to start from
//
// Broken files: replayFile(Head{}, truncatedStream(stream, n)) and the other
// damage helpers; a head with another magic: Head{5, "HBRX", 0}; the body
// given as is instead of a stream: replayFile(Head{}, body.bytes()).
//
// MemorySource (memory_source.hpp) feeds such a file to the decoder in
// chunks of a chosen size; makeLongMatch() (long_match.hpp) makes a large
// realistic replay for benchmarks.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvik::replay_writer {

// The 12 plain bytes in front of the zlib stream.
struct Head {
  std::uint32_t version = 5;
  std::string magic = "HBRP";  // written as given (any length)
  std::uint32_t frameCount = 0;
};

// The room record. Flag, team and stadium fields are raw bytes.
struct RoomRecord {
  std::string name = "Room";
  std::uint8_t locked = 0;
  std::uint8_t scoreLimit = 3;
  std::uint8_t timeLimit = 3;
  std::uint32_t rules = 0;
  std::uint8_t kickoffTaken = 0;
  std::uint8_t kickoffSide = 1;  // 1 red, 2 blue, anything else spectators
  double ballX = 0.0;
  double ballY = 0.0;
  std::uint32_t redScore = 0;
  std::uint32_t blueScore = 0;
  double timer = 0.0;
  std::uint8_t pauseTimer = 0;
  std::uint8_t stadium = 0;
};

// One disc record (the disc's id is its place in the list, not written).
struct DiscRecord {
  double posX = 0.0;
  double posY = 0.0;
  double speedX = 0.0;
  double speedY = 0.0;
  double radius = 10.0;
  double bCoefficient = 0.5;
  double invMass = 1.0;
  double damping = 0.99;
  std::uint32_t color = 0xFFFFFF;
  std::uint32_t mask = 63;
  std::uint32_t group = 1;
};

// One entry of the player list.
struct PlayerRecord {
  std::uint32_t id = 0;
  std::string name{};
  std::uint8_t admin = 0;
  std::uint8_t team = 0;
  std::uint8_t number = 0;
  std::string avatar{};
  std::uint32_t input = 0;
  std::uint8_t autoKick = 0;
  std::uint8_t desync = 0;
  std::string country{};
  std::uint16_t handicap = 0;
  std::uint32_t discId = 0xFFFFFFFF;
};

// The fields in front of every action's payload. The delta is written only
// when timeFlag is 1; any other flag byte is written alone.
struct ActionHead {
  std::uint8_t timeFlag = 0;
  std::uint32_t delta = 0;
  std::uint32_t actor = 0;
};

// The file's event type codes.
enum class EventCode : std::uint8_t {
  NewPlayer = 0,
  Departure = 1,
  Chat = 2,
  StartMatch = 4,
  StopMatch = 5,
  DiscMove = 6,
  TeamChange = 7,
  ChangeAvatar = 10,
  PingBroadcast = 15,
};

// Composes an inflated body. Every call appends and returns *this.
class BodyWriter {
 public:
  // Primitive fields, big-endian.
  BodyWriter& u8(std::uint8_t value);
  BodyWriter& u16(std::uint16_t value);
  BodyWriter& u32(std::uint32_t value);
  BodyWriter& f64(double value);
  BodyWriter& text(std::string_view bytes);  // u16 length (truncated to 16 bits), then the bytes
  BodyWriter& raw(std::string_view bytes);

  // Sections, in body order.
  BodyWriter& firstFrame(std::uint32_t frame) { return u32(frame); }
  BodyWriter& room(const RoomRecord& room);
  BodyWriter& inProgress(std::uint8_t flag) { return u8(flag); }
  BodyWriter& discCount(std::uint32_t count) { return u32(count); }
  BodyWriter& disc(const DiscRecord& disc);
  BodyWriter& discs(std::span<const DiscRecord> discs);  // count, then the records
  BodyWriter& playerCount(std::uint32_t count) { return u32(count); }
  BodyWriter& player(const PlayerRecord& player);
  BodyWriter& players(std::span<const PlayerRecord> players);  // count, then the entries
  BodyWriter& zeroBytes();                                     // the 14 zero bytes

  // Actions: the head, the type code and the payload.
  BodyWriter& actionHead(const ActionHead& head, std::uint8_t code);
  BodyWriter& newPlayer(const ActionHead& head, std::uint32_t id, std::string_view name,
                        std::uint8_t admin, std::string_view country);
  // The reason is written only when kicked is 1.
  BodyWriter& departure(const ActionHead& head, std::uint16_t id, std::uint8_t kicked,
                        std::string_view reason, std::uint8_t banned);
  BodyWriter& chat(const ActionHead& head, std::string_view message);
  BodyWriter& changeAvatar(const ActionHead& head, std::string_view avatar);
  BodyWriter& startMatch(const ActionHead& head);
  BodyWriter& stopMatch(const ActionHead& head);
  BodyWriter& discMove(const ActionHead& head, std::uint8_t input);
  BodyWriter& teamChange(const ActionHead& head, std::uint32_t playerId, std::uint8_t team);
  // The count byte is pings.size() (at most 255), then the ping bytes.
  BodyWriter& pingBroadcast(const ActionHead& head, std::span<const std::uint8_t> pings);

  [[nodiscard]] const std::string& bytes() const { return bytes_; }
  [[nodiscard]] std::size_t size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

// The 12-byte head.
std::string headBytes(const Head& head);

// A complete zlib stream (header, deflate data, checksum) of `body`, at a
// zlib level from 0 (stored blocks) to 9; -1 is zlib's default.
std::string compressBody(std::string_view body, int level = -1);

// The head followed by `stream` (a zlib stream, or any bytes at all).
std::string replayFile(const Head& head, std::string_view stream);

// Shorthand: a valid file of `body` with the default head.
std::string validReplay(std::string_view body, int level = -1);

// Damaged streams, each made from a valid one.
std::string truncatedStream(std::string_view stream, std::size_t keepBytes);
std::string badHeaderStream(std::string_view stream);    // the header check fails
std::string badChecksumStream(std::string_view stream);  // the trailer does not match
std::string trailingBytesStream(std::string_view stream, std::string_view extra);

// The fewest bytes at the front of `stream` whose inflation gives the first
// `inflatedBytes` bytes of the body: all that a writer compressing as it
// goes must have sent for a reader to have them. The whole stream's size
// when it inflates to fewer.
std::size_t streamBytesFor(std::string_view stream, std::size_t inflatedBytes);

// A minimal valid body: first frame 0, default room, no match in progress,
// `players` (written with their count) and the 14 zero bytes; append actions.
BodyWriter minimalBody(std::span<const PlayerRecord> players = {});

}  // namespace tarvik::replay_writer
