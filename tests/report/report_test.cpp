#include "report/report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "report_fixture.hpp"

namespace tarvik {
namespace {

using fixture::action;
using fixture::crlf;
using fixture::player;
using fixture::render;
using fixture::smallReplay;

ReportSettings everything() {
  ReportSettings opts;
  opts.showRoom = true;
  opts.showDiscs = true;
  opts.showPlayers = true;
  opts.showEvents = true;
  opts.timeFormat = TimeFormat::Both;
  return opts;
}

TEST(RenderPlain, WritesTheSectionsInOrder) {
  Replay replay = smallReplay();
  replay.inProgress = false;
  replay.room.roomName = "Room";
  replay.room.stadium.number = 5;
  replay.players[0] = player("Ann");
  replay.events.push_back(action(0, 3661, Chat{"gg"}));
  EXPECT_EQ(render(everything(), replay).out, crlf("HBRP version 7.\n"
                                                   "Length: 3661 frames (1:1.017).\n"
                                                   "First frame: 0.\n"
                                                   "Room name: Room.\n"
                                                   "The room is not locked.\n"
                                                   "Score limit: 0.\n"
                                                   "Time limit: 0 min.\n"
                                                   "Rules? 0.\n"
                                                   "The kickoff has not been taken.\n"
                                                   "The ball is at (0.000,0.000).\n"
                                                   "Score: Red 0 - 0 Blue.\n"
                                                   "Current timer: 0.000.\n"
                                                   "Current stadium: Hockey.\n"
                                                   "The game is not in progress.\n"
                                                   "Discs: none.\n"
                                                   "Players:\n"
                                                   "#0 Ann\n"
                                                   "  Team: Spec\n"
                                                   "  Number: 0\n"
                                                   "  Avatar: \n"
                                                   "  Input: 0\n"
                                                   "  Banned: False\n"
                                                   "  Desynced: False\n"
                                                   "  Country: \n"
                                                   "  Handicap: 0\n"
                                                   "  Disc ID: (none)\n"
                                                   "Events:\n"
                                                   "frame 03661 (01:01.017): Ann: \"gg\"\n"));
}

TEST(RenderPlain, FailureInTheEventsKeepsEverySectionBefore) {
  Replay replay = smallReplay();
  replay.players[0] = player("Ann");
  replay.events.push_back(action(0, 1, StartMatch{}));
  replay.events.push_back(action(0, 2, TimeUpdate{}));
  ReportSettings opts;
  opts.showPlayers = true;
  opts.showEvents = true;
  const fixture::Rendered rendered = render(opts, replay);
  EXPECT_TRUE(rendered.failed);
  EXPECT_EQ(rendered.error, "TimeUpdate");
  EXPECT_TRUE(rendered.out.ends_with(crlf("  Disc ID: (none)\nEvents:\nframe 00001: Ann starts match\n")));
}

}  // namespace
}  // namespace tarvik
