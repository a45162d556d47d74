#include "report/header_section.hpp"

#include "report/timestamp.hpp"
#include "report/utf8.hpp"

namespace tarvik {
namespace {

std::string_view notUnless(bool flag) { return flag ? "" : "not "; }

}  // namespace

void printHeader(ReportLines& lines, const Replay& replay) {
  const MinutesSeconds length = minutesSeconds(replay.frameCount);
  lines.line<"HBRP version %d.\n">({replay.version});
  lines.line<"Length: %d frames (%d:%.3f).\n">({replay.frameCount, length.minutes, length.seconds});
  lines.line<"First frame: %d.\n">({replay.firstFrame});
}

void printRoom(ReportLines& lines, const Room& room) {
  lines.line<"Room name: %s.\n">({decodeByteText(room.roomName)});
  lines.line<"The room is %slocked.\n">({notUnless(room.locked)});
  lines.line<"Score limit: %d.\nTime limit: %d min.\n">({room.scoreLimit, room.timeLimit});
  lines.line<"Rules? %d.\n">({room.rules});
  const std::string kickoffSide = room.kickoffTaken ? " by " + std::string(teamName(room.kickoffSide)) : "";
  lines.line<"The kickoff has %sbeen taken%s.\n">({notUnless(room.kickoffTaken), kickoffSide});
  lines.line<"The ball is at (%.3f,%.3f).\n">({room.ballCoords.first, room.ballCoords.second});
  lines.line<"Score: Red %d - %d Blue.\n">({room.redScore, room.blueScore});
  const std::string pause = room.pauseTimer == 0 ? "" : printfText<" (unpaused in %d sec)">({room.pauseTimer});
  lines.line<"Current timer: %.3f%s.\n">({room.timer, pause});
  lines.line<"Current stadium: %s.\n">({stadiumName(room.stadium.value())});
}

void printInProgress(ReportLines& lines, const Replay& replay) {
  lines.line<"The game is %sin progress.\n">({notUnless(replay.inProgress)});
}

}  // namespace tarvik
