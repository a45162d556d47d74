#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "model/action.hpp"
#include "model/deferred.hpp"
#include "model/disc_fields.hpp"
#include "model/enums.hpp"
#include "model/player.hpp"
#include "model/player_table.hpp"

namespace tarvik {

// A disc colour: the file's 32-bit value, written as lower-case hexadecimal
// digits.
struct Color {
  std::uint32_t value = 0;

  [[nodiscard]] std::string hex() const { return colorHex(value); }
};

// A collision mask: the file's 32-bit value, standing for the names of the
// flags that are set.
struct Mask {
  std::uint32_t value = 0;

  [[nodiscard]] std::vector<std::string> names() const { return maskNames(value); }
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

// A disc holds nothing outside itself: the file's 76 bytes, its id and the
// padding of its doubles, on 32-bit systems as on 64-bit ones.
static_assert(sizeof(Color) == 4 && sizeof(Mask) == 4);
static_assert(sizeof(Disc) <= 88);

// A deque rather than a vector: a long list grows piece by piece, never by
// copying the whole.
using DiscList = std::deque<Disc>;

struct Replay {
  std::uint32_t version = 0;
  std::uint32_t frameCount = 0;
  std::uint32_t firstFrame = 0;
  Room room;
  bool inProgress = false;
  DiscList discs;
  PlayerTable players;
  ActionList events;
};

}  // namespace tarvik
