#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "model/action.hpp"
#include "model/deferred.hpp"
#include "model/disc.hpp"
#include "model/disc_list.hpp"
#include "model/enums.hpp"
#include "model/player.hpp"
#include "model/player_table.hpp"

namespace tarvik {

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
