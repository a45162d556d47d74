#include "report/event_lines.hpp"

#include <variant>

namespace tarvik {

void EventLineFormer::form(ActionList::const_iterator begin, ActionList::const_iterator end, Writer& out) {
  for (auto at = begin; at != end && !out.refused(); ++at) formLine(*at, out);
}

void EventLineFormer::formLine(const Action& action, Writer& out) {
  if (!parts_.filter.shows(kindOf(action.actEvent))) return;
  const LineStart& start = timestamps_.lineStart(action.actFrameCount);
  if (const auto* move = std::get_if<DiscMove>(&action.actEvent);
      move != nullptr && parts_.discMoves.write(out, start, action.actPlayerId, move->input.byte)) {
    return;
  }
  // Every other line: its start, then the event text formed in place rather
  // than copied in.
  line_.assign(start.view());
  eventText_.append(line_, action.actEvent, action.actPlayerId);
  line_.push_back('\n');
  out.write(line_);
}

}  // namespace tarvik
