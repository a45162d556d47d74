#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/show.hpp"
#include "model/unhandled_error.hpp"

namespace tarvik {
namespace {

const Ping kPings[] = {{0, 25}, {1, 100}};
const Ping kFullPing[] = {{3, 1020}};
// The file's form: a quarter of each ping.
const std::uint8_t kQuarters[] = {6, 25};
const std::uint8_t kFullQuarters[] = {0, 0, 0, 255};

std::string atLevel(int level, const Event& event) {
  std::string out;
  showsEvent(level, event, out);
  return out;
}

TEST(ShowEvents, WritesEachKindBelowArgumentLevel) {
  struct Row {
    Event event;
    const char* expected;
  };
  const Row rows[] = {
      {NewPlayer{-1, "Ann", true, "de"},
       "NewPlayer {npId = -1, npName = \"Ann\", npAdmin = True, npCountry = \"de\"}"},
      {Departure{3, true, false, ByteView("x")},
       "Departure {dId = 3, kicked = True, banned = False, reason = Just \"x\"}"},
      {Departure{65535, false, false, std::nullopt},
       "Departure {dId = 65535, kicked = False, banned = False, reason = Nothing}"},
      {Departure{1, true, true, ByteView("")},
       "Departure {dId = 1, kicked = True, banned = True, reason = Just \"\"}"},
      {ChangeAvatar{"\xC3\xA9"}, "ChangeAvatar \"\\195\\169\""},
      {Chat{"gg"}, "Chat \"gg\""},
      {Chat{"say \"hi\"\\\x01"}, "Chat \"say \\\"hi\\\"\\\\\\SOH\""},
      {StartMatch{}, "StartMatch"},
      {StopMatch{}, "StopMatch"},
      {TeamChange{4, Team::Blue}, "TeamChange 4 Blue"},
      {TeamChange{4294967295u, Team::Spec}, "TeamChange 4294967295 Spec"},
      {DiscMove{DeferredInput{0}}, "DiscMove Nop"},
      {DiscMove{DeferredInput{16}}, "DiscMove Kick"},
      {DiscMove{DeferredInput{5}}, "DiscMove (Move [Up,Left])"},
      {DiscMove{DeferredInput{31}}, "DiscMove (MoveKick [Up,Down,Left,Right])"},
      {PingBroadcast{kPings}, "PingBroadcast [(0,25),(1,100)]"},
      {PingBroadcast{}, "PingBroadcast []"},
      // The ping is the whole 16-bit value (file byte times 4), not 8 bits of it.
      {PingBroadcast{kFullPing}, "PingBroadcast [(3,1020)]"},
      {PingBroadcast{PingList(kQuarters)}, "PingBroadcast [(0,24),(1,100)]"},
      {PingBroadcast{PingList(kFullQuarters)}, "PingBroadcast [(0,0),(1,0),(2,0),(3,1020)]"},
      {TimeUpdate{}, "TimeUpdate"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(atLevel(0, row.event), row.expected);
    EXPECT_EQ(atLevel(10, row.event), row.expected);
  }
}

TEST(ShowEvents, EnclosesKindsWithFieldsAtArgumentLevel) {
  struct Row {
    Event event;
    const char* expected;
  };
  const Row rows[] = {
      {Chat{"gg"}, "(Chat \"gg\")"},
      {StartMatch{}, "StartMatch"},
      {TimeUpdate{}, "TimeUpdate"},
      {TeamChange{4, Team::Blue}, "(TeamChange 4 Blue)"},
      {DiscMove{DeferredInput{0}}, "(DiscMove Nop)"},
      {PingBroadcast{}, "(PingBroadcast [])"},
      {Departure{2, false, false, std::nullopt},
       "(Departure {dId = 2, kicked = False, banned = False, reason = Nothing})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(atLevel(11, row.event), row.expected);
  }
  EXPECT_EQ(showList(std::vector<Event>{StartMatch{}, Chat{"x"}}), "[StartMatch,Chat \"x\"]");
  EXPECT_EQ(showList(std::vector<Event>{}), "[]");
}

TEST(ShowEvents, DiscMoveWithoutInputEntryFails) {
  for (std::uint8_t byte : {32, 40, 255}) {
    SCOPED_TRACE(static_cast<int>(byte));
    try {
      (void)show(Event{DiscMove{DeferredInput{byte}}});
      ADD_FAILURE() << "no failure";
    } catch (const UnhandledError& error) {
      EXPECT_STREQ(error.what(), "Prelude.(!!): index too large\n");
    }
  }
}

TEST(ShowActions, WritesTheEventAtLevelZero) {
  EXPECT_EQ(show(Action{-1, 120, StartMatch{}}),
            "Action {actPlayerId = -1, actFrameCount = 120, actEvent = StartMatch}");
  EXPECT_EQ(show(Action{2, 0, Chat{"hi"}}),
            "Action {actPlayerId = 2, actFrameCount = 0, actEvent = Chat \"hi\"}");
  EXPECT_EQ(show(Action{INT32_MIN, 4294967295u, DiscMove{DeferredInput{5}}}),
            "Action {actPlayerId = -2147483648, actFrameCount = 4294967295, "
            "actEvent = DiscMove (Move [Up,Left])}");
  std::string out;
  showsAction(11, Action{0, 1, TimeUpdate{}}, out);
  EXPECT_EQ(out, "(Action {actPlayerId = 0, actFrameCount = 1, actEvent = TimeUpdate})");
}

Room plainRoom() {
  return Room{.roomName = "r",
              .locked = true,
              .scoreLimit = 0,
              .timeLimit = 7,
              .rules = 1,
              .kickoffTaken = false,
              .kickoffSide = Team::Red,
              .ballCoords = {0.0, 0.0},
              .redScore = 0,
              .blueScore = 2,
              .timer = 0.0,
              .pauseTimer = 3,
              .stadium = DeferredStadium{0}};
}

Player player(const char* name, Team team, std::uint32_t disc) {
  Player p;
  p.name = name;
  p.initial = true;
  p.team = team;
  p.pDiscId = disc;
  return p;
}

TEST(ShowReplay, WritesAWholeReplayOnOneLine) {
  Replay replay;
  replay.version = 7;
  replay.frameCount = 3600;
  replay.firstFrame = 12;
  replay.room = plainRoom();
  replay.inProgress = true;
  replay.discs.push_back(Disc{.discId = 0,
                              .pos = {1.0, -2.0},
                              .speed = {0.0, 0.5},
                              .radius = 10.0,
                              .bCoefficient = 0.5,
                              .invMass = 1.0,
                              .damping = 0.99,
                              .color = Color{"ffffff"},
                              .mask = Mask{{"all"}},
                              .group = Mask{{"ball"}}});
  replay.players[3] = player("Bo", Team::Blue, 4294967295u);
  replay.players[-1] = player("Al", Team::Red, 0);
  replay.events.push_back(Action{-1, 120, StartMatch{}});
  replay.events.push_back(Action{3, 130, DiscMove{DeferredInput{2}}});
  replay.events.push_back(Action{3, 140, PingBroadcast{kPings}});

  EXPECT_EQ(show(replay),
            "Replay {version = 7, frameCount = 3600, firstFrame = 12, "
            "room = Room {roomName = \"r\", locked = True, scoreLimit = 0, timeLimit = 7, "
            "rules = 1, kickoffTaken = False, kickoffSide = Red, ballCoords = (0.0,0.0), "
            "redScore = 0, blueScore = 2, timer = 0.0, pauseTimer = 3, stadium = Classic}, "
            "inProgress = True, "
            "discs = [Disc {discId = 0, pos = (1.0,-2.0), speed = (0.0,0.5), radius = 10.0, "
            "bCoefficient = 0.5, invMass = 1.0, damping = 0.99, color = Color \"ffffff\", "
            "mask = Mask [\"all\"], group = Mask [\"ball\"]}], "
            "players = fromList [(-1,Player {name = \"Al\", initial = True, admin = False, "
            "team = Red, number = 0, avatar = \"\", input = 0, autoKick = False, desync = False, "
            "country = \"\", handicap = 0, pDiscId = 0}),(3,Player {name = \"Bo\", initial = True, "
            "admin = False, team = Blue, number = 0, avatar = \"\", input = 0, autoKick = False, "
            "desync = False, country = \"\", handicap = 0, pDiscId = 4294967295})], "
            "events = [Action {actPlayerId = -1, actFrameCount = 120, actEvent = StartMatch},"
            "Action {actPlayerId = 3, actFrameCount = 130, actEvent = DiscMove (Move [Down])},"
            "Action {actPlayerId = 3, actFrameCount = 140, "
            "actEvent = PingBroadcast [(0,25),(1,100)]}]}");
}

TEST(ShowReplay, WritesEmptyCollections) {
  Replay replay;
  replay.room = plainRoom();
  const std::string form = show(replay);
  EXPECT_NE(form.find(", discs = [], players = fromList [], events = []}"), std::string::npos)
      << form;

  std::string out;
  showsPlayerTable(11, replay.players, out);
  EXPECT_EQ(out, "(fromList [])");
}

}  // namespace
}  // namespace tarvik
