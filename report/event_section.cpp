#include "report/event_section.hpp"

#include <algorithm>
#include <new>
#include <vector>

#include "report/event_lines.hpp"

namespace tarvik {
namespace {

// Below this many actions the lines take a few milliseconds at most on one
// thread, less than starting others would save.
constexpr std::size_t kParallelFrom = std::size_t{1} << 16;
// Beyond this many, the thread that writes every line keeps up no better,
// and more lines would be held ahead of it.
constexpr unsigned kMostWorkers = 8;

void formInRuns(Writer& out, const EventLineParts& parts, const ActionList& events,
                std::span<const ActionIterator> runStarts, unsigned workers) {
  formRunsInOrder(out, runStarts, events.end(), workers,
                  [&parts](ActionIterator begin, ActionIterator end, Writer& runOut) {
                    EventLineFormer(parts).form(begin, end, runOut);
                  });
}

// Runs short enough to be pieces of work as they are, found without a walk;
// none when there is no memory for the list of them, and one thread forms
// the lines.
std::vector<ActionIterator> runsOf(const ActionList& events) {
  try {
    return events.split(events.size() / ActionList::kRunGrain + 1);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

void printEvents(ReportLines& lines, const ReportSettings& settings, const Replay& replay) {
  lines.heading("Events:");
  if (lines.writer().refused()) return;
  const EventLineParts parts(settings, replay.players);
  const ActionList& events = replay.events;
  const unsigned workers = std::min(settings.threads, kMostWorkers);
  if (workers > 1 && events.size() >= kParallelFrom) {
    if (const std::vector<ActionIterator> runStarts = runsOf(events); !runStarts.empty()) {
      formInRuns(lines.writer(), parts, events, runStarts, workers);
      return;
    }
  }
  EventLineFormer(parts).form(events.begin(), events.end(), lines.writer());
}

void printEventsInRuns(ReportLines& lines, const ReportSettings& settings, const Replay& replay,
                       std::span<const ActionIterator> runStarts, unsigned workers) {
  lines.heading("Events:");
  const EventLineParts parts(settings, replay.players);
  formInRuns(lines.writer(), parts, replay.events, runStarts, workers);
}

}  // namespace tarvik
