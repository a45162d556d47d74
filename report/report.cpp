#include "report/report.hpp"

#include "report/disc_section.hpp"
#include "report/event_section.hpp"
#include "report/header_section.hpp"
#include "report/player_section.hpp"
#include "report/report_lines.hpp"

namespace tarvik {

void renderPlain(const ReportSettings& settings, const Replay& replay, Writer& out) {
  ReportLines lines(out);
  printHeader(lines, replay);
  if (settings.showRoom) printRoom(lines, replay.room);
  printInProgress(lines, replay);
  if (settings.showDiscs) printDiscs(lines, replay.discs);
  if (settings.showPlayers) printPlayers(lines, replay.players);
  if (settings.showEvents) printEvents(lines, settings, replay);
}

}  // namespace tarvik
