#include "report/report.hpp"

#include "report/disc_section.hpp"
#include "report/event_section.hpp"
#include "report/header_section.hpp"
#include "report/player_section.hpp"
#include "report/report_lines.hpp"

namespace tarvik {

void renderPlain(const Opts& opts, const Replay& replay, Writer& out) {
  ReportLines lines(out);
  printHeader(lines, replay);
  if (opts.showRoom) printRoom(lines, replay.room);
  printInProgress(lines, replay);
  if (opts.showDiscs) printDiscs(lines, replay.discs);
  if (opts.showPlayers) printPlayers(lines, replay.players);
  if (opts.showEvents) printEvents(lines, opts, replay);
}

}  // namespace tarvik
