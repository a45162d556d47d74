#include "model/player_records.hpp"

#include <algorithm>

#include "model/packed_bytes.hpp"

namespace tarvik::player_records {
namespace {

// The flags byte: the admin flag, the length code (packed_bytes.hpp) in two
// bits, the whole player's other flags, and whether it is a whole player
// rather than a joining one.
constexpr std::uint8_t kAdmin = 1;
constexpr int kLengthCodeShift = 1;
constexpr std::uint8_t kInitial = 8;
constexpr std::uint8_t kAutoKick = 16;
constexpr std::uint8_t kDesync = 32;
constexpr std::uint8_t kWhole = 128;

std::uint8_t flagsOf(const std::byte* record) { return static_cast<std::uint8_t>(*record); }
std::uint8_t lengthCodeOf(std::uint8_t flags) { return (flags >> kLengthCodeShift) & 3; }

Player readWhole(const std::byte* record) {
  packed::Reader in(record);
  const auto flags = in.get<std::uint8_t>();
  const std::uint8_t lengths = lengthCodeOf(flags);
  Player player;
  player.initial = (flags & kInitial) != 0;
  player.admin = (flags & kAdmin) != 0;
  player.autoKick = (flags & kAutoKick) != 0;
  player.desync = (flags & kDesync) != 0;
  player.team = static_cast<Team>(in.get<std::uint8_t>());
  player.number = in.get<std::uint8_t>();
  player.input = in.get<std::uint32_t>();
  player.handicap = in.get<std::uint16_t>();
  player.pDiscId = in.get<std::uint32_t>();
  const std::size_t nameSize = in.getLength(lengths);
  const std::size_t avatarSize = in.getLength(lengths);
  const std::size_t countrySize = in.getLength(lengths);
  player.name = in.bytes(nameSize);
  player.avatar = in.bytes(avatarSize);
  player.country = in.bytes(countrySize);
  return player;
}

// Flags, team, number, input, handicap, disc id.
constexpr std::size_t kWholeFixedSize = 1 + 1 + 1 + 4 + 2 + 4;

std::uint8_t lengthCodeOf(const NewPlayer& join) {
  return packed::lengthCode(std::max(join.npName.size(), join.npCountry.size()));
}

std::uint8_t lengthCodeOf(const Player& player) {
  return packed::lengthCode(std::max({player.name.size(), player.avatar.size(), player.country.size()}));
}

}  // namespace

Joined readJoined(const std::byte* record) {
  packed::Reader in(record);
  const auto flags = in.get<std::uint8_t>();
  const std::uint8_t lengths = lengthCodeOf(flags);
  const std::size_t nameSize = in.getLength(lengths);
  const std::size_t countrySize = in.getLength(lengths);
  const ByteView name = in.bytes(nameSize);
  return Joined{(flags & kAdmin) != 0, name, in.bytes(countrySize)};
}

std::size_t joinedSize(const NewPlayer& join) {
  return 1 + 2 * packed::lengthBytes(lengthCodeOf(join)) + join.npName.size() + join.npCountry.size();
}

std::byte* writeJoined(std::byte* at, const NewPlayer& join) {
  const std::uint8_t lengths = lengthCodeOf(join);
  packed::Writer out(at);
  out.put(static_cast<std::uint8_t>((join.npAdmin ? kAdmin : 0) | (lengths << kLengthCodeShift)));
  out.putLength(join.npName.size(), lengths);
  out.putLength(join.npCountry.size(), lengths);
  out.putBytes(join.npName);
  out.putBytes(join.npCountry);
  return out.position();
}

std::size_t joinedSizeAt(const std::byte* record) {
  const Joined joined = readJoined(record);
  return static_cast<std::size_t>(reinterpret_cast<const std::byte*>(joined.country.data()) - record) +
         joined.country.size();
}

std::size_t wholeSize(const Player& player) {
  return kWholeFixedSize + 3 * packed::lengthBytes(lengthCodeOf(player)) + player.name.size() + player.avatar.size() +
         player.country.size();
}

std::byte* writeWhole(std::byte* at, const Player& player) {
  const std::uint8_t lengths = lengthCodeOf(player);
  packed::Writer out(at);
  out.put(static_cast<std::uint8_t>(kWhole | (lengths << kLengthCodeShift) | (player.initial ? kInitial : 0) |
                                    (player.admin ? kAdmin : 0) | (player.autoKick ? kAutoKick : 0) |
                                    (player.desync ? kDesync : 0)));
  out.put(static_cast<std::uint8_t>(player.team));
  out.put(player.number);
  out.put(player.input);
  out.put(player.handicap);
  out.put(player.pDiscId);
  out.putLength(player.name.size(), lengths);
  out.putLength(player.avatar.size(), lengths);
  out.putLength(player.country.size(), lengths);
  out.putBytes(player.name);
  out.putBytes(player.avatar);
  out.putBytes(player.country);
  return out.position();
}

Player readPlayer(const std::byte* record) {
  if ((flagsOf(record) & kWhole) != 0) return readWhole(record);
  const Joined joined = readJoined(record);
  Player player;
  player.name = joined.name;
  player.initial = false;
  player.admin = joined.admin;
  player.team = Team::Spec;
  player.country = joined.country;
  player.pDiscId = kNoDisc;
  return player;
}

ByteView nameOf(const std::byte* record) {
  if ((flagsOf(record) & kWhole) == 0) return readJoined(record).name;
  packed::Reader in(record);
  const std::uint8_t lengths = lengthCodeOf(in.get<std::uint8_t>());
  in.skip(kWholeFixedSize - 1);
  const std::size_t nameSize = in.getLength(lengths);
  in.skip(2 * packed::lengthBytes(lengths));
  return in.bytes(nameSize);
}

}  // namespace tarvik::player_records
