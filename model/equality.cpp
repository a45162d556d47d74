#include "model/equality.hpp"

#include <iterator>

namespace tarvik {
namespace {

// Element by element from the front: elements up to the end of the shorter
// list are compared (with whatever lookups they need) before the lengths
// decide.
template <typename List, typename Equal>
bool listsEqual(const List& a, const List& b, Equal equal) {
  auto left = std::begin(a);
  auto right = std::begin(b);
  const auto leftEnd = std::end(a);
  const auto rightEnd = std::end(b);
  for (; left != leftEnd && right != rightEnd; ++left, ++right) {
    if (!equal(*left, *right)) return false;
  }
  return left == leftEnd && right == rightEnd;
}

template <typename List>
bool listsEqual(const List& a, const List& b) {
  return listsEqual(a, b, [](const auto& x, const auto& y) { return x == y; });
}

bool pairsEqual(const std::pair<double, double>& a, const std::pair<double, double>& b) {
  return a.first == b.first && a.second == b.second;
}

bool stadiumsEqual(const DeferredStadium& a, const DeferredStadium& b) {
  const Stadium left = a.value();
  const Stadium right = b.value();
  return left == right;
}

}  // namespace

bool operator==(const Color& a, const Color& b) { return a.hex == b.hex; }

bool operator==(const Mask& a, const Mask& b) { return listsEqual(a.names, b.names); }

bool operator==(const Disc& a, const Disc& b) {
  return a.discId == b.discId && pairsEqual(a.pos, b.pos) && pairsEqual(a.speed, b.speed) &&
         a.radius == b.radius && a.bCoefficient == b.bCoefficient && a.invMass == b.invMass &&
         a.damping == b.damping && a.color == b.color && a.mask == b.mask && a.group == b.group;
}

bool operator==(const Room& a, const Room& b) {
  return a.roomName == b.roomName && a.locked == b.locked && a.scoreLimit == b.scoreLimit &&
         a.timeLimit == b.timeLimit && a.rules == b.rules && a.kickoffTaken == b.kickoffTaken &&
         a.kickoffSide == b.kickoffSide && pairsEqual(a.ballCoords, b.ballCoords) &&
         a.redScore == b.redScore && a.blueScore == b.blueScore && a.timer == b.timer &&
         a.pauseTimer == b.pauseTimer && stadiumsEqual(a.stadium, b.stadium);
}

bool operator==(const Player& a, const Player& b) {
  return a.name == b.name && a.initial == b.initial && a.admin == b.admin && a.team == b.team &&
         a.number == b.number && a.avatar == b.avatar && a.input == b.input &&
         a.autoKick == b.autoKick && a.desync == b.desync && a.country == b.country &&
         a.handicap == b.handicap && a.pDiscId == b.pDiscId;
}

bool operator==(const Input& a, const Input& b) {
  if (a.kind != b.kind) return false;
  const bool hasDirections = a.kind == InputKind::Move || a.kind == InputKind::MoveKick;
  return !hasDirections || listsEqual(a.directions, b.directions);
}

bool operator==(const Action& a, const Action& b) {
  return a.actPlayerId == b.actPlayerId && a.actFrameCount == b.actFrameCount &&
         a.actEvent == b.actEvent;
}

bool operator==(const ActionList& a, const ActionList& b) { return listsEqual(a, b); }

bool operator==(const Replay& a, const Replay& b) {
  return a.version == b.version && a.frameCount == b.frameCount && a.firstFrame == b.firstFrame &&
         a.room == b.room && a.inProgress == b.inProgress && listsEqual(a.discs, b.discs) &&
         playerTablesEqual(a.players, b.players) && a.events == b.events;
}

bool operator==(const NewPlayer& a, const NewPlayer& b) {
  return a.npId == b.npId && a.npName == b.npName && a.npAdmin == b.npAdmin &&
         a.npCountry == b.npCountry;
}

bool operator==(const Departure& a, const Departure& b) {
  return a.dId == b.dId && a.kicked == b.kicked && a.banned == b.banned && a.reason == b.reason;
}

bool operator==(const ChangeAvatar& a, const ChangeAvatar& b) { return a.avatar == b.avatar; }

bool operator==(const Chat& a, const Chat& b) { return a.message == b.message; }

bool operator==(const StartMatch&, const StartMatch&) { return true; }

bool operator==(const StopMatch&, const StopMatch&) { return true; }

bool operator==(const TeamChange& a, const TeamChange& b) {
  return a.playerId == b.playerId && a.team == b.team;
}

bool operator==(const DiscMove& a, const DiscMove& b) {
  const Input left = a.input.value();
  const Input right = b.input.value();
  return left == right;
}

bool operator==(const PingBroadcast& a, const PingBroadcast& b) {
  return listsEqual(a.pings, b.pings, [](const Ping& x, const Ping& y) {
    return x.index == y.index && x.ping == y.ping;
  });
}

bool operator==(const TimeUpdate&, const TimeUpdate&) { return true; }

bool playerTablesEqual(const PlayerTable& a, const PlayerTable& b) {
  return listsEqual(a, b, [](const auto& x, const auto& y) {
    return x.first == y.first && x.second == y.second;
  });
}

}  // namespace tarvik
