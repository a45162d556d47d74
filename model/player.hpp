#pragma once

#include <cstdint>
#include <string>

#include "model/enums.hpp"

namespace tarvik {

// A byte text owned by a record: the bytes as stored in the file.
using ByteText = std::string;

inline constexpr std::uint32_t kNoDisc = 0xFFFFFFFF;

struct Player {
  ByteText name;
  bool initial = false;
  bool admin = false;
  Team team = Team::Spec;
  std::uint8_t number = 0;
  ByteText avatar;
  std::uint32_t input = 0;  // raw input bits
  bool autoKick = false;
  bool desync = false;
  ByteText country;
  std::uint16_t handicap = 0;
  std::uint32_t pDiscId = kNoDisc;
};

}  // namespace tarvik
