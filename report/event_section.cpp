#include "report/event_section.hpp"

#include <algorithm>
#include <string>

#include "report/event_text.hpp"
#include "report/player_names.hpp"
#include "report/timestamp.hpp"

namespace tarvik {
namespace {

bool isShown(const std::vector<ActionTest>& tests, const Action& action) {
  return tests.empty() || std::any_of(tests.begin(), tests.end(), [&](const ActionTest& test) { return test(action); });
}

}  // namespace

void printEvents(ReportLines& lines, const Opts& opts, const Replay& replay) {
  lines.heading("Events:");
  const PlayerNames names(replay.players);
  EventText eventText(names);
  TimestampCache timestamps(opts.timeFormat);
  std::string text;
  for (const Action action : replay.events) {
    if (!isShown(opts.eventTypes, action)) continue;
    const std::string& stamp = timestamps.stamp(action.actFrameCount);
    text.clear();
    eventText.append(text, action.actEvent, action.actPlayerId);
    lines.line("%s: %s\n", {stamp, text});
  }
}

}  // namespace tarvik
