#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/action.hpp"
#include "model/deferred.hpp"
#include "model/enums.hpp"

namespace tarvik {

// A byte text owned by a record: the bytes as stored in the file.
using ByteText = std::string;

// A disc colour as lower-case hexadecimal digits.
struct Color {
  std::string hex;
};

// The names of the collision flags that are set.
struct Mask {
  std::vector<std::string> names;
};

struct Room {
  ByteText roomName;
  bool locked = false;
  std::uint8_t scoreLimit = 0;
  std::uint8_t timeLimit = 0;  // minutes
  std::uint32_t rules = 0;
  bool kickoffTaken = false;
  Team kickoffSide = Team::Spec;
  std::pair<double, double> ballCoords{0.0, 0.0};
  std::uint32_t redScore = 0;
  std::uint32_t blueScore = 0;
  double timer = 0.0;
  std::uint8_t pauseTimer = 0;  // seconds until play resumes; 0 = not paused
  DeferredStadium stadium;
};

struct Disc {
  std::uint32_t discId = 0;
  std::pair<double, double> pos{0.0, 0.0};
  std::pair<double, double> speed{0.0, 0.0};
  double radius = 0.0;
  double bCoefficient = 0.0;
  double invMass = 0.0;
  double damping = 0.0;
  Color color;
  Mask mask;
  Mask group;
};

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

// Players keyed by the file's 32-bit id taken as signed; walked in ascending
// signed order, so ids of 2^31 and above come first.
using PlayerTable = std::map<std::int32_t, Player>;

struct Replay {
  std::uint32_t version = 0;
  std::uint32_t frameCount = 0;
  std::uint32_t firstFrame = 0;
  Room room;
  bool inProgress = false;
  std::vector<Disc> discs;
  PlayerTable players;
  ActionList events;
};

}  // namespace tarvik
