#include "decoder/parse_replay.hpp"

#include <algorithm>
#include <array>

#include "decoder/actions.hpp"
#include "decoder/byte_reader.hpp"
#include "decoder/combinators.hpp"
#include "decoder/failure_messages.hpp"
#include "decoder/field_readers.hpp"
#include "decoder/parser_state.hpp"
#include "decoder/replay_decoder.hpp"
#include "decoder/replay_input.hpp"
#include "decoder/sections.hpp"

namespace tarvik {
namespace {

constexpr std::array<std::uint8_t, 4> kReplayMagic = {'H', 'B', 'R', 'P'};
constexpr int kZeroByteCount = 14;

Status parseMagic(ByteReader& in) {
  std::array<std::uint8_t, 4> magic{};
  for (std::uint8_t& byte : magic) TARVIK_READ(byte, in.byte());
  if (magic == kReplayMagic) return Done{};
  Failure failure = in.failHere(FailureKind::BadMagic);
  failure.bytes = magic;
  return failure;
}

// A byte that must be 0; any other byte is left unread.
Status zeroByte(ByteReader& in) {
  std::uint8_t byte = 0;
  TARVIK_READ(byte, in.peek());
  if (byte != 0) return in.failHere(FailureKind::UnexpectedByte, byte);
  return in.byte().ok() ? Status(Done{}) : in.failHere(FailureKind::EndOfInput);
}

Status parseZeroBytes(ByteReader& in) {
  for (int i = 0; i < kZeroByteCount; ++i) {
    TARVIK_CHECK(labelled(in, kZeroByteLabel, [&] { return zeroByte(in); }));
  }
  return Done{};
}

Status parseActions(ByteReader& in, ParserState& state, ActionList& events) {
  ActionReader reader(in, state);
  return reader.parseActions(events);
}

// Everything after the version: the magic, the frame count, then the
// inflated body's sections in their fixed order.
Result<Replay> parseReplayBody(ByteReader& in, ParserState& state, std::uint32_t version) {
  Replay replay;
  replay.version = version;
  TARVIK_CHECK(parseMagic(in));
  TARVIK_READ(replay.frameCount, in.word32());
  in.beginInflation();
  TARVIK_READ(replay.firstFrame, in.word32());
  TARVIK_READ(replay.room, parseRoom(in));
  TARVIK_READ(replay.inProgress, parseBool(in));
  if (replay.inProgress) TARVIK_READ(replay.discs, parseDiscList(in, state));
  TARVIK_CHECK(parsePlayerList(in, state));
  TARVIK_CHECK(parseZeroBytes(in));
  TARVIK_CHECK(parseActions(in, state, replay.events));
  replay.players = std::move(state.playerTable).finish();
  return replay;
}

}  // namespace

std::variant<Replay, ParseError> parseReplay(ChunkSource& file, std::string_view sourceName,
                                             const DecodeOptions& options) {
  ReplayInput input(file, options);
  ByteReader in(input);
  ParserState state;
  state.memoryLimit = options.memoryLimit;
  auto replay = [&]() -> Result<Replay> {
    std::uint32_t version = 0;
    TARVIK_READ(version, in.word32());
    return parseReplayBody(in, state, version);
  }();
  if (!replay.ok()) {
    const Failure& failure = replay.failure();
    return describeFailure(failure, in.positionAt(failure.offset), sourceName);
  }
  return std::move(replay).value();
}

std::variant<Replay, ParseError> decodeReplay(ChunkSource& file, std::string_view sourceName,
                                              std::size_t inflatedChunkSize, std::uint64_t memoryLimit) {
  return parseReplay(file, sourceName, DecodeOptions{.chunkSize = inflatedChunkSize, .memoryLimit = memoryLimit});
}

std::uint64_t replayMemoryLimit(std::uint64_t physicalMemory, std::size_t pointerSize) {
  constexpr std::uint64_t kHalfOf32BitAddressSpace = std::uint64_t{1} << 30;
  std::uint64_t limit = physicalMemory == 0 ? kNoMemoryLimit : physicalMemory / 2;
  if (pointerSize <= 4) limit = std::min(limit, kHalfOf32BitAddressSpace);
  return limit;
}

}  // namespace tarvik
