#include "decoder/sections.hpp"

#include <string>

#include "decoder/combinators.hpp"
#include "decoder/field_readers.hpp"

namespace tarvik {
namespace {

Result<ByteText> parseOwnedText(ByteReader& in) {
  std::string scratch;
  auto text = in.text(scratch);
  if (!text.ok()) return text.failure();
  return ByteText(text.value());
}

Result<std::int32_t> parseCount(ByteReader& in) {
  auto count = in.word32();
  if (!count.ok()) return count.failure();
  return static_cast<std::int32_t>(count.value());
}

Result<Player> parsePlayer(ByteReader& in) {
  Player p;
  p.initial = true;
  TARVIK_READ(p.name, parseOwnedText(in));
  TARVIK_READ(p.admin, parseBool(in));
  TARVIK_READ(p.team, parseTeam(in));
  TARVIK_READ(p.number, in.byte());
  TARVIK_READ(p.avatar, parseOwnedText(in));
  TARVIK_READ(p.input, in.word32());
  TARVIK_READ(p.autoKick, parseBool(in));
  TARVIK_READ(p.desync, parseBool(in));
  TARVIK_READ(p.country, parseOwnedText(in));
  TARVIK_READ(p.handicap, in.word16());
  TARVIK_READ(p.pDiscId, in.word32());
  return p;
}

Status parsePlayerEntry(ByteReader& in, ParserState& state) {
  std::uint32_t id = 0;
  TARVIK_READ(id, in.word32());
  Player player;
  TARVIK_READ(player, parsePlayer(in));
  state.playerTable.add(static_cast<std::int32_t>(id), player);
  state.checkMemory(0);
  return Done{};
}

}  // namespace

Result<Room> parseRoom(ByteReader& in) {
  Room room;
  TARVIK_READ(room.roomName, parseOwnedText(in));
  TARVIK_READ(room.locked, parseBool(in));
  TARVIK_READ(room.scoreLimit, in.byte());
  TARVIK_READ(room.timeLimit, in.byte());
  TARVIK_READ(room.rules, in.word32());
  TARVIK_READ(room.kickoffTaken, parseBool(in));
  TARVIK_READ(room.kickoffSide, parseTeam(in));
  TARVIK_READ(room.ballCoords.first, in.float64());
  TARVIK_READ(room.ballCoords.second, in.float64());
  TARVIK_READ(room.redScore, in.word32());
  TARVIK_READ(room.blueScore, in.word32());
  TARVIK_READ(room.timer, in.float64());
  TARVIK_READ(room.pauseTimer, in.byte());
  TARVIK_READ(room.stadium, parseStadium(in));
  return room;
}

Result<DiscValues> parseDisc(ByteReader& in, ParserState& state) {
  DiscValues disc;
  disc.discId = state.nextDiscId++;
  TARVIK_READ(disc.posX, in.float64());
  TARVIK_READ(disc.posY, in.float64());
  TARVIK_READ(disc.speedX, in.float64());
  TARVIK_READ(disc.speedY, in.float64());
  TARVIK_READ(disc.radius, in.float64());
  TARVIK_READ(disc.bCoefficient, in.float64());
  TARVIK_READ(disc.invMass, in.float64());
  TARVIK_READ(disc.damping, in.float64());
  TARVIK_READ(disc.color, in.word32());
  TARVIK_READ(disc.mask, in.word32());
  TARVIK_READ(disc.group, in.word32());
  return disc;
}

Result<DiscList> parseDiscList(ByteReader& in, ParserState& state) {
  std::int32_t n = 0;
  TARVIK_READ(n, parseCount(in));
  // Discs are added as they are read, never reserved from the count.
  DiscList discs;
  TARVIK_CHECK(count(n, [&] { return parseDisc(in, state); }, [&](const DiscValues& disc) {
    discs.pushValues(disc);
    state.discBytes = discs.storageBytes();
    state.checkMemory(0);
  }));
  return discs;
}

Status parsePlayerList(ByteReader& in, ParserState& state) {
  std::int32_t n = 0;
  TARVIK_READ(n, parseCount(in));
  return count(n, [&] { return parsePlayerEntry(in, state); }, [](Done) {});
}

}  // namespace tarvik
