#pragma once

#include <cstddef>

#include "model/event.hpp"
#include "model/player.hpp"

// The packed records of players, shared by the action list and the player
// table. A joining player's record lies inside the NewPlayer action that
// brought the player in, and the player table refers to it there rather
// than keep a second copy of the name; a record of a whole player lies in
// the table itself. Both start with a flags byte that tells them apart.
namespace tarvik::player_records {

// Where a joining player's record lies; it stays there for the life of the
// action list that holds it.
struct JoinedRecord {
  const std::byte* at = nullptr;
};

// A joining player: flags (admin), the lengths of the name and the country,
// then their bytes.
std::size_t joinedSize(const NewPlayer& join);
std::byte* writeJoined(std::byte* at, const NewPlayer& join);
std::size_t joinedSizeAt(const std::byte* record);
struct Joined {
  bool admin = false;
  ByteView name;
  ByteView country;
};
Joined readJoined(const std::byte* record);

// A whole player: flags, the fixed fields, the three lengths, the texts.
std::size_t wholeSize(const Player& player);
std::byte* writeWhole(std::byte* at, const Player& player);

// Either kind of record.
Player readPlayer(const std::byte* record);
ByteView nameOf(const std::byte* record);

}  // namespace tarvik::player_records
