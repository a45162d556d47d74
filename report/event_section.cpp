#include "report/event_section.hpp"

#include <string>

#include "report/disc_move_lines.hpp"
#include "report/event_text.hpp"
#include "report/player_names.hpp"
#include "report/timestamp.hpp"

namespace tarvik {
void printEvents(ReportLines& lines, const ReportSettings& settings, const Replay& replay) {
  lines.heading("Events:");
  const PlayerNames names(replay.players);
  const DiscMoveLines discMoves(names);
  EventText eventText(names);
  TimestampCache timestamps(settings.timeFormat);
  std::string line;
  for (const Action action : replay.events) {
    if (!settings.eventFilter.shows(kindOf(action.actEvent))) continue;
    const LineStart& start = timestamps.lineStart(action.actFrameCount);
    if (const auto* move = std::get_if<DiscMove>(&action.actEvent);
        move != nullptr && discMoves.write(lines.writer(), start, action.actPlayerId, move->input.byte)) {
      continue;
    }
    // Every other line: its start, then the event text formed in place
    // rather than copied in.
    line.assign(start.view());
    eventText.append(line, action.actEvent, action.actPlayerId);
    line.push_back('\n');
    lines.formed(line);
  }
}

}  // namespace tarvik
