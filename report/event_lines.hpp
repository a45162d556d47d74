#pragma once

#include <string>

#include "io/writer.hpp"
#include "model/action.hpp"
#include "model/replay.hpp"
#include "report/disc_move_lines.hpp"
#include "report/event_text.hpp"
#include "report/player_names.hpp"
#include "report/report_settings.hpp"
#include "report/timestamp.hpp"

namespace tarvik {

// What every thread that forms event lines reads and none changes: the
// settings' stamp format and filter, the decoded player names and the
// pieces of the disc-move lines, each made once for the whole section.
class EventLineParts {
 public:
  EventLineParts(const ReportSettings& settings, const PlayerTable& players)
      : format(settings.timeFormat), filter(settings.eventFilter), names(players), discMoves(names) {}
  EventLineParts(const EventLineParts&) = delete;
  EventLineParts& operator=(const EventLineParts&) = delete;

  const TimeFormat format;
  const EventFilter filter;
  const PlayerNames names;
  const DiscMoveLines discMoves;
};

// Forms the lines of a stretch of actions, one line per action the filter
// shows; each thread has its own, for its scratch texts and its stamp.
class EventLineFormer {
 public:
  explicit EventLineFormer(const EventLineParts& parts)
      : parts_(parts), eventText_(parts.names), timestamps_(parts.format) {}

  // Writes the lines of the actions from `begin` up to `end` to `out`; it
  // stops early once `out` has been refused. A line that fails raises
  // UnhandledError and leaves nothing of itself in `out`.
  void form(ActionList::const_iterator begin, ActionList::const_iterator end, Writer& out);

 private:
  void formLine(const Action& action, Writer& out);

  const EventLineParts& parts_;
  EventText eventText_;
  TimestampCache timestamps_;
  std::string line_;
};

}  // namespace tarvik
