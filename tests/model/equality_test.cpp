#include "model/equality.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/unhandled_error.hpp"

namespace tarvik {
namespace {

// The comparison's result, or the message it failed with.
std::string outcome(const std::function<bool()>& compare) {
  try {
    return compare() ? "equal" : "unequal";
  } catch (const UnhandledError& error) {
    return error.what();
  }
}

const std::string kIndexTooLarge = "Prelude.(!!): index too large\n";

Disc plainDisc() {
  return Disc{.discId = 1,
              .pos = {1.0, 2.0},
              .speed = {0.0, 0.0},
              .radius = 10.0,
              .bCoefficient = 0.5,
              .invMass = 1.0,
              .damping = 0.99,
              .color = Color{"ffffff"},
              .mask = Mask{{"all"}},
              .group = Mask{{"ball"}}};
}

Room plainRoom(std::uint8_t stadium = 0) {
  Room room;
  room.roomName = "room";
  room.timer = 12.5;
  room.stadium = DeferredStadium{stadium};
  return room;
}

Event badMove() { return DiscMove{DeferredInput{40}}; }
Event goodMove() { return DiscMove{DeferredInput{31}}; }

// Both operands are checked in both orders, and != against ==, so a row
// states each fact once.
void expectEqual(const auto& a, const auto& b, bool equal) {
  EXPECT_EQ(a == b, equal);
  EXPECT_EQ(b == a, equal);
  EXPECT_EQ(a != b, !equal);
}

TEST(Equality, DoublesFollowIeee754) {
  const double nan = std::nan("");
  Disc negativeZero = plainDisc();
  negativeZero.radius = -0.0;
  Disc positiveZero = plainDisc();
  positiveZero.radius = 0.0;
  expectEqual(negativeZero, positiveZero, true);

  Disc nanRadius = plainDisc();
  nanRadius.radius = nan;
  Disc sameNanRadius = nanRadius;
  expectEqual(nanRadius, sameNanRadius, false);

  Disc nanDamping = plainDisc();
  nanDamping.damping = nan;
  EXPECT_FALSE(nanDamping == nanDamping);
  EXPECT_TRUE(nanDamping != nanDamping);

  Disc infinite = plainDisc();
  infinite.speed.second = INFINITY;
  Disc negativeInfinite = plainDisc();
  negativeInfinite.speed.second = -INFINITY;
  expectEqual(infinite, infinite, true);
  expectEqual(infinite, negativeInfinite, false);

  Room nanTimer = plainRoom();
  nanTimer.timer = nan;
  EXPECT_FALSE(nanTimer == nanTimer);
  Replay replay;
  replay.room = plainRoom();
  replay.room.timer = nan;
  EXPECT_FALSE(replay == replay);
  EXPECT_TRUE(replay != replay);
}

TEST(Equality, ComparesTextsListsAndOptionalsByContent) {
  const std::string block = "abc";
  const std::string pieces = std::string("a") + std::string("bc");
  expectEqual(Chat{block}, Chat{pieces}, true);
  expectEqual(Chat{"abc"}, Chat{"abd"}, false);
  expectEqual(Chat{"ab"}, Chat{"abc"}, false);
  expectEqual(Chat{""}, Chat{""}, true);
  expectEqual(Chat{""}, Chat{"a"}, false);

  expectEqual(Departure{3, false, false, std::nullopt}, Departure{3, false, false, ByteView("")},
              false);
  expectEqual(Departure{3, false, false, std::nullopt}, Departure{3, false, false, std::nullopt},
              true);

  expectEqual(Mask{{"ball", "red"}}, Mask{{"red", "ball"}}, false);
  expectEqual(Mask{{"all"}}, Mask{{"ball", "red", "blue", "redKO", "blueKO", "wall"}}, false);
  expectEqual(Mask{}, Mask{}, true);
  expectEqual(Color{"ff"}, Color{"ff"}, true);
  expectEqual(Color{"ff"}, Color{"FF"}, false);

  const Ping one[] = {{0, 4}};
  const Ping two[] = {{0, 4}, {1, 8}};
  const Ping swapped[] = {{4, 0}};
  expectEqual(PingBroadcast{one}, PingBroadcast{two}, false);
  expectEqual(PingBroadcast{one}, PingBroadcast{swapped}, false);
  expectEqual(PingBroadcast{two}, PingBroadcast{std::span<const Ping>(two)}, true);

  // The file's form compares by the pairs it stands for: {1, 2} is
  // [(0,4),(1,8)].
  const std::uint8_t quarters[] = {1, 2};
  const std::uint8_t otherQuarters[] = {1, 3};
  const Ping shifted[] = {{1, 4}, {2, 8}};
  expectEqual(PingBroadcast{PingList(quarters)}, PingBroadcast{two}, true);
  expectEqual(PingBroadcast{two}, PingBroadcast{PingList(quarters)}, true);
  expectEqual(PingBroadcast{PingList(quarters)}, PingBroadcast{PingList(otherQuarters)}, false);
  expectEqual(PingBroadcast{PingList(quarters)}, PingBroadcast{shifted}, false);
  expectEqual(PingBroadcast{PingList(quarters)}, PingBroadcast{one}, false);
}

TEST(Equality, ComparesVariantsKindFirst) {
  using enum Direction;
  expectEqual(Input{InputKind::Move, {}}, Input{InputKind::Nop, {}}, false);
  expectEqual(Input{InputKind::Move, {Up, Left}}, Input{InputKind::Move, {Left, Up}}, false);
  expectEqual(Input{InputKind::Move, {Up}}, Input{InputKind::MoveKick, {Up}}, false);
  expectEqual(Input{InputKind::Kick, {}}, Input{InputKind::Kick, {}}, true);

  expectEqual(Event{StartMatch{}}, Event{StartMatch{}}, true);
  expectEqual(Event{StartMatch{}}, Event{StopMatch{}}, false);
  expectEqual(Event{TimeUpdate{}}, Event{TimeUpdate{}}, true);
  expectEqual(Event{TeamChange{5, Team::Red}}, Event{TeamChange{5, Team::Blue}}, false);
  expectEqual(Event{Chat{"x"}}, Event{ChangeAvatar{"x"}}, false);
  expectEqual(Event{NewPlayer{-1, "a", true, "de"}}, Event{NewPlayer{-1, "a", true, "de"}}, true);
  expectEqual(Event{NewPlayer{-1, "a", true, "de"}}, Event{NewPlayer{-1, "a", false, "de"}}, false);
  // Byte 5 is Up and Left, byte 21 the same with a kick.
  expectEqual(Event{DiscMove{DeferredInput{5}}}, Event{DiscMove{DeferredInput{5}}}, true);
  expectEqual(Event{DiscMove{DeferredInput{5}}}, Event{DiscMove{DeferredInput{21}}}, false);
}

TEST(Equality, PlayerTablesNeedTheSameIdsAndPlayers) {
  Player player;
  player.name = "p";
  Player renumbered = player;
  renumbered.number = 9;
  EXPECT_FALSE(playerTablesEqual(PlayerTable{{1, player}, {2, player}}, PlayerTable{{1, player}}));
  EXPECT_FALSE(playerTablesEqual(PlayerTable{{1, player}}, PlayerTable{{1, player}, {2, player}}));
  EXPECT_FALSE(playerTablesEqual(PlayerTable{{1, player}}, PlayerTable{{2, player}}));
  EXPECT_FALSE(playerTablesEqual(PlayerTable{{1, player}}, PlayerTable{{1, renumbered}}));
  EXPECT_TRUE(playerTablesEqual(PlayerTable{{-1, player}}, PlayerTable{{-1, player}}));
  EXPECT_TRUE(playerTablesEqual(PlayerTable{}, PlayerTable{}));
}

Replay replayWith(std::uint32_t version, const std::vector<Action>& actions) {
  Replay replay;
  replay.version = version;
  replay.room = plainRoom();
  for (const Action& action : actions) replay.events.push_back(action);
  return replay;
}

// Comparisons fail exactly when they reach a stadium or input number without
// table entry, whichever operand holds it and even when both hold it.
TEST(Equality, FailsOnlyWhereItReachesAMissingEntry) {
  const Action move{1, 10, badMove()};
  const Action later{1, 11, badMove()};
  const Replay one = replayWith(1, {move});
  const Replay two = replayWith(1, {move, Action{1, 12, StartMatch{}}});
  const Replay otherVersion = replayWith(2, {move});
  const Replay noEvents = replayWith(1, {});
  Room namedA = plainRoom(20);
  Room namedB = plainRoom(20);
  namedB.roomName = "other";

  struct Row {
    const char* name;
    std::function<bool()> compare;
    std::string expected;
  };
  const Row rows[] = {
      {"control: valid moves", [] { return goodMove() == goodMove(); }, "equal"},
      {"both moves byte 40", [] { return badMove() == badMove(); }, kIndexTooLarge},
      {"bad move on the left only", [] { return badMove() == goodMove(); }, kIndexTooLarge},
      {"bad move on the right only", [] { return goodMove() == badMove(); }, kIndexTooLarge},
      {"bad move against a chat", [] { return badMove() == Event{Chat{"x"}}; }, "unequal"},
      {"bad move, != too", [] { return badMove() != badMove(); }, kIndexTooLarge},
      {"actions differing in frame", [&] { return move == later; }, "unequal"},
      {"actions alike", [&] { return move == move; }, kIndexTooLarge},
      {"event lists of different lengths", [&] { return one == two; }, kIndexTooLarge},
      {"event lists, shorter on the right", [&] { return two == one; }, kIndexTooLarge},
      {"event list against an empty one", [&] { return one == noEvents; }, "unequal"},
      {"replays differing in version", [&] { return one == otherVersion; }, "unequal"},
      {"rooms alike with stadium 20", [] { return plainRoom(20) == plainRoom(20); }, kIndexTooLarge},
      {"rooms with stadium 20 and 0", [] { return plainRoom(0) == plainRoom(20); }, kIndexTooLarge},
      {"rooms differing in name", [&] { return namedA == namedB; }, "unequal"},
      {"rooms alike", [] { return plainRoom(10) == plainRoom(10); }, "equal"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(outcome(row.compare), row.expected);
  }
}

TEST(Equality, ReplaysCompareEveryField) {
  const Action start{-1, 0, StartMatch{}};
  const Replay a = replayWith(1, {start});
  const Replay same = replayWith(1, {start});
  const Replay otherEvents = replayWith(1, {start, start});
  Replay withDisc = replayWith(1, {start});
  withDisc.discs.push_back(plainDisc());
  Replay withPlayer = replayWith(1, {start});
  withPlayer.players[0] = Player{};
  expectEqual(a, same, true);
  expectEqual(a, otherEvents, false);
  expectEqual(a, withDisc, false);
  expectEqual(a, withPlayer, false);
}

}  // namespace
}  // namespace tarvik
