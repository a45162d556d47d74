#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decoder/byte_reader.hpp"
#include "decoder/result.hpp"
#include "model/deferred.hpp"
#include "model/disc_fields.hpp"
#include "model/enums.hpp"
#include "model/replay.hpp"

namespace tarvik {

// A flag byte: 0 or 1; any other byte fails after it is read.
inline Result<bool> parseBool(ByteReader& in) {
  auto flag = in.byte();
  if (!flag.ok()) return flag.failure();
  if (flag.value() > 1) return in.failHere(FailureKind::BadBool, flag.value());
  return flag.value() == 1;
}

// 1 is red, 2 blue, every other byte spectators.
inline Team teamOfByte(std::uint8_t byte) {
  return byte == 1 ? Team::Red : byte == 2 ? Team::Blue : Team::Spec;
}

inline Result<Team> parseTeam(ByteReader& in) {
  auto byte = in.byte();
  if (!byte.ok()) return byte.failure();
  return teamOfByte(byte.value());
}

// The stadium number is kept as read and looked up when first needed;
// only 255 (a custom stadium) is refused.
Result<DeferredStadium> parseStadium(ByteReader& in);

}  // namespace tarvik
