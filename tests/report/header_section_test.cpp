#include "report/header_section.hpp"

#include <gtest/gtest.h>

#include <string>

#include "report_fixture.hpp"

namespace tarvik {
namespace {

using fixture::crlf;
using fixture::kSmallHead;
using fixture::render;
using fixture::smallReplay;

TEST(HeaderSection, WithoutSwitchesIsTheFourLinesAlone) {
  EXPECT_EQ(render(ReportSettings{}, smallReplay()).out, crlf(kSmallHead));
}

struct LengthRow {
  std::uint32_t frames;
  const char* line;
};

TEST(HeaderSection, LengthLineSplitsMinutesAndUnpaddedSeconds) {
  const LengthRow rows[] = {
      {0, "Length: 0 frames (0:0.000).\n"},
      {60, "Length: 60 frames (0:1.000).\n"},
      {3600, "Length: 3600 frames (1:0.000).\n"},
      {3661, "Length: 3661 frames (1:1.017).\n"},
      {61969, "Length: 61969 frames (17:12.817).\n"},
      {4294967295u, "Length: 4294967295 frames (1193046:28.250).\n"},
  };
  for (const LengthRow& row : rows) {
    SCOPED_TRACE(row.line);
    Replay replay = smallReplay();
    replay.frameCount = row.frames;
    EXPECT_NE(render(ReportSettings{}, replay).out.find(crlf(row.line)), std::string::npos);
  }
}

TEST(HeaderSection, UnsignedFieldsNeverShowASign) {
  Replay replay = smallReplay();
  replay.version = 4294967295u;
  replay.firstFrame = 2147483648u;
  replay.inProgress = false;
  EXPECT_EQ(render(ReportSettings{}, replay).out, crlf("HBRP version 4294967295.\n"
                                             "Length: 3661 frames (1:1.017).\n"
                                             "First frame: 2147483648.\n"
                                             "The game is not in progress.\n"));
}

ReportSettings roomOpts() {
  ReportSettings opts;
  opts.showRoom = true;
  return opts;
}

TEST(RoomSection, WritesNineTextsBeforeTheInProgressLine) {
  Replay replay = smallReplay();
  Room& room = replay.room;
  room.roomName = "Caf\xC3\xA9 %d";
  room.locked = true;
  room.scoreLimit = 3;
  room.timeLimit = 5;
  room.rules = 4294967295u;
  room.kickoffTaken = true;
  room.kickoffSide = Team::Blue;
  room.ballCoords = {1.5, -2.25};
  room.redScore = 2147483648u;
  room.blueScore = 1;
  room.timer = 12.5;
  room.pauseTimer = 255;
  room.stadium.number = 10;
  EXPECT_EQ(render(roomOpts(), replay).out, crlf("HBRP version 7.\n"
                                                 "Length: 3661 frames (1:1.017).\n"
                                                 "First frame: 0.\n"
                                                 "Room name: Caf\xC3\xA9 %d.\n"
                                                 "The room is locked.\n"
                                                 "Score limit: 3.\n"
                                                 "Time limit: 5 min.\n"
                                                 "Rules? 4294967295.\n"
                                                 "The kickoff has been taken by Blue.\n"
                                                 "The ball is at (1.500,-2.250).\n"
                                                 "Score: Red 2147483648 - 1 Blue.\n"
                                                 "Current timer: 12.500 (unpaused in 255 sec).\n"
                                                 "Current stadium: Custom.\n"
                                                 "The game is in progress.\n"));
}

TEST(RoomSection, ClearFlagsAndOddBytes) {
  Replay replay = smallReplay();
  Room& room = replay.room;
  room.roomName = "a\xFF\nb";
  room.kickoffSide = Team::Red;  // not shown while the kickoff is not taken
  room.ballCoords = {-0.0, 0.0};
  const std::string out = render(roomOpts(), replay).out;
  EXPECT_NE(out.find(crlf("Room name: a\xEF\xBF\xBD\nb.\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("The room is not locked.\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("The kickoff has not been taken.\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("The ball is at (-0.000,0.000).\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("Current timer: 0.000.\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("Current stadium: Classic.\n")), std::string::npos);
}

TEST(RoomSection, StadiumWithoutEntryEndsTheReportAfterTheTimer) {
  Replay replay = smallReplay();
  replay.room.stadium.number = 11;
  ReportSettings opts = roomOpts();
  opts.showPlayers = true;
  const fixture::Rendered rendered = render(opts, replay);
  EXPECT_TRUE(rendered.failed);
  EXPECT_EQ(rendered.error, "Prelude.(!!): index too large\n");
  EXPECT_TRUE(rendered.out.ends_with(crlf("Current timer: 0.000.\n")));

  // Without the room section the number is never looked up.
  const fixture::Rendered quiet = render(ReportSettings{}, replay);
  EXPECT_FALSE(quiet.failed);
  EXPECT_EQ(quiet.out, crlf(kSmallHead));
}

}  // namespace
}  // namespace tarvik
