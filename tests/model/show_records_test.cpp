#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/show.hpp"
#include "model/unhandled_error.hpp"

namespace tarvik {
namespace {

std::string atLevel(int level, const auto& value) {
  std::string out;
  shows(level, value, out);
  return out;
}

Disc sampleDisc() {
  return Disc{.discId = 0,
              .pos = {-1.5, 0.0},
              .speed = {0.0, 0.0},
              .radius = 10.0,
              .bCoefficient = 0.5,
              .invMass = 1.0,
              .damping = 0.99,
              .color = Color{"ffffff"},
              .mask = Mask{{"all"}},
              .group = Mask{{"ball"}}};
}

Room sampleRoom() {
  return Room{.roomName = "abc",
              .locked = false,
              .scoreLimit = 3,
              .timeLimit = 3,
              .rules = 0,
              .kickoffTaken = true,
              .kickoffSide = Team::Blue,
              .ballCoords = {0.0, -12.5},
              .redScore = 1,
              .blueScore = 0,
              .timer = 61.25,
              .pauseTimer = 0,
              .stadium = DeferredStadium{6}};
}

Player samplePlayer() {
  return Player{.name = "abc",
                .initial = true,
                .admin = false,
                .team = Team::Spec,
                .number = 0,
                .avatar = "",
                .input = 0,
                .autoKick = false,
                .desync = false,
                .country = "xy",
                .handicap = 0,
                .pDiscId = 4294967295u};
}

TEST(ShowRecords, WritesRecordsWithTheirFieldNames) {
  EXPECT_EQ(show(sampleDisc()),
            "Disc {discId = 0, pos = (-1.5,0.0), speed = (0.0,0.0), radius = 10.0, "
            "bCoefficient = 0.5, invMass = 1.0, damping = 0.99, color = Color \"ffffff\", "
            "mask = Mask [\"all\"], group = Mask [\"ball\"]}");
  EXPECT_EQ(show(sampleRoom()),
            "Room {roomName = \"abc\", locked = False, scoreLimit = 3, timeLimit = 3, rules = 0, "
            "kickoffTaken = True, kickoffSide = Blue, ballCoords = (0.0,-12.5), redScore = 1, "
            "blueScore = 0, timer = 61.25, pauseTimer = 0, stadium = BigHockey}");
  EXPECT_EQ(show(samplePlayer()),
            "Player {name = \"abc\", initial = True, admin = False, team = Spec, number = 0, "
            "avatar = \"\", input = 0, autoKick = False, desync = False, country = \"xy\", "
            "handicap = 0, pDiscId = 4294967295}");
}

TEST(ShowRecords, WritesFieldValuesByTheirKinds) {
  Room room = sampleRoom();
  room.roomName = "";
  room.timer = -0.0;
  room.ballCoords = {std::nan(""), 0.01};
  room.rules = 4294967295u;
  room.stadium = DeferredStadium{10};
  EXPECT_EQ(show(room),
            "Room {roomName = \"\", locked = False, scoreLimit = 3, timeLimit = 3, "
            "rules = 4294967295, kickoffTaken = True, kickoffSide = Blue, ballCoords = "
            "(NaN,1.0e-2), redScore = 1, blueScore = 0, timer = -0.0, pauseTimer = 0, "
            "stadium = Custom}");

  Player player = samplePlayer();
  player.name = "\"\\\n\t";
  player.avatar = "\xC8" "7";
  player.country = "\xC3\xA9";
  player.handicap = 65535;
  player.number = 255;
  EXPECT_EQ(show(player),
            "Player {name = \"\\\"\\\\\\n\\t\", initial = True, admin = False, team = Spec, "
            "number = 255, avatar = \"\\200\\&7\", input = 0, autoKick = False, desync = False, "
            "country = \"\\195\\169\", handicap = 65535, pDiscId = 4294967295}");
}

std::string enclosed(const std::string& form) {
  std::string out = "(";
  out += form;
  out += ')';
  return out;
}

TEST(ShowRecords, RecordsAreEnclosedOnlyAsArguments) {
  EXPECT_EQ(atLevel(10, sampleDisc()).front(), 'D');
  EXPECT_EQ(atLevel(11, sampleDisc()), enclosed(show(sampleDisc())));
  EXPECT_EQ(atLevel(11, sampleRoom()), enclosed(show(sampleRoom())));
  EXPECT_EQ(atLevel(11, samplePlayer()), enclosed(show(samplePlayer())));
}

TEST(ShowRecords, RoomStadiumWithoutEntryFails) {
  Room room = sampleRoom();
  room.stadium = DeferredStadium{20};
  try {
    (void)show(room);
    FAIL() << "no failure";
  } catch (const UnhandledError& error) {
    EXPECT_STREQ(error.what(), "Prelude.(!!): index too large\n");
  }
}

TEST(ShowRecords, WritesWrappersAndEnumerations) {
  struct Row {
    std::string form;
    const char* expected;
  };
  const Row rows[] = {
      {atLevel(0, Color{"ff00ff"}), "Color \"ff00ff\""},
      {atLevel(11, Color{"ff00ff"}), "(Color \"ff00ff\")"},
      {atLevel(0, Color{"0"}), "Color \"0\""},
      {atLevel(0, Mask{{"ball", "red"}}), "Mask [\"ball\",\"red\"]"},
      {atLevel(0, Mask{}), "Mask []"},
      {atLevel(11, Mask{{"all"}}), "(Mask [\"all\"])"},
      {atLevel(11, Team::Red), "Red"},
      {atLevel(11, Direction::Right), "Right"},
      {atLevel(11, Stadium::BigRounded), "BigRounded"},
      {atLevel(11, Input{InputKind::Nop, {}}), "Nop"},
      {atLevel(11, Input{InputKind::Kick, {}}), "Kick"},
      {atLevel(0, Input{InputKind::Move, {Direction::Up, Direction::Left}}), "Move [Up,Left]"},
      {atLevel(11, Input{InputKind::Move, {Direction::Up, Direction::Left}}), "(Move [Up,Left])"},
      {atLevel(0, Input{InputKind::MoveKick, {}}), "MoveKick []"},
      {atLevel(11, Input{InputKind::MoveKick, {Direction::Down}}), "(MoveKick [Down])"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(row.form, row.expected);
  }
}

TEST(ShowRecords, WritesListsOfValuesAtLevelZero) {
  EXPECT_EQ(showList(std::vector<Color>{}), "[]");
  EXPECT_EQ(showList(std::vector<Color>{{"1"}, {"2"}}), "[Color \"1\",Color \"2\"]");
  EXPECT_EQ(showList(std::vector<Input>{{InputKind::Nop, {}}, {InputKind::Move, {Direction::Up}}}),
            "[Nop,Move [Up]]");
  EXPECT_EQ(showList(std::vector<Team>{Team::Red, Team::Spec}), "[Red,Spec]");
  const std::string disc = show(sampleDisc());
  EXPECT_EQ(showList(std::vector<Disc>{sampleDisc(), sampleDisc()}),
            std::string("[").append(disc).append(",").append(disc).append("]"));
}

}  // namespace
}  // namespace tarvik
