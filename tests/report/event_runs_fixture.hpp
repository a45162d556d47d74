#pragma once

// The long match and the ways the event-run tests print its lines: on one
// thread, in given runs, and what each leaves behind.

#include <cstddef>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "decoder/parse_replay.hpp"
#include "io/writer.hpp"
#include "model/unhandled_error.hpp"
#include "replay_writer/long_match.hpp"
#include "replay_writer/memory_source.hpp"
#include "report/event_section.hpp"
#include "report/report_lines.hpp"
#include "report/run_scheduler.hpp"

namespace tarvik::event_runs {

// Eight minutes of the long match: about 288 000 actions of every kind,
// more than one block of the action list.
inline const Replay& longMatch() {
  static const std::variant<Replay, ParseError> decoded = [] {
    const auto match = replay_writer::makeLongMatch({.minutes = 8});
    replay_writer::MemorySource source(match.file);
    return parseReplay(source, "long.hbr");
  }();
  return std::get<Replay>(decoded);
}

// What a run of the event section leaves: the bytes, and the error if one
// ended it.
struct Outcome {
  std::string out;
  std::string error;
  bool outOfMemory = false;
};

// `reserved`: room the bytes find in place, so that taking them needs no
// memory while allocations are made to fail.
template <typename Print>
Outcome printed(Buffering buffering, Print print, std::size_t reserved = 0) {
  StringSink sink;
  sink.text.reserve(reserved);
  Outcome outcome;
  {
    Writer writer(sink, buffering);
    ReportLines lines(writer);
    try {
      print(lines);
    } catch (const UnhandledError& error) {
      outcome.error = error.what();
    } catch (const std::bad_alloc&) {
      outcome.outOfMemory = true;
    }
    writer.flush();
  }
  outcome.out = std::move(sink.text);
  return outcome;
}

inline Outcome singleThreaded(const ReportSettings& settings, const Replay& replay,
                              Buffering buffering = Buffering::Block) {
  ReportSettings one = settings;
  one.threads = 1;
  return printed(buffering, [&](ReportLines& lines) { printEvents(lines, one, replay); });
}

inline Outcome inRuns(const ReportSettings& settings, const Replay& replay, const std::vector<ActionIterator>& starts,
                      unsigned workers, Buffering buffering = Buffering::Block) {
  return printed(buffering, [&](ReportLines& lines) { printEventsInRuns(lines, settings, replay, starts, workers); });
}

// Run starts at the given places in the list (ascending), the first at 0.
inline std::vector<ActionIterator> startsAt(const ActionList& events, const std::vector<std::size_t>& places) {
  std::vector<ActionIterator> starts;
  std::size_t index = 0;
  auto place = places.begin();
  for (auto at = events.begin(); at != events.end() && place != places.end(); ++at, ++index) {
    for (; place != places.end() && *place == index; ++place) starts.push_back(at);
  }
  return starts;
}

inline std::vector<std::size_t> every(std::size_t step, std::size_t size) {
  std::vector<std::size_t> places;
  for (std::size_t at = 0; at < size; at += step) places.push_back(at);
  return places;
}

inline ReportSettings eventSettings(TimeFormat format) {
  ReportSettings settings;
  settings.showEvents = true;
  settings.timeFormat = format;
  return settings;
}

inline constexpr std::size_t kNowhere = ~std::size_t{0};

// The first `count` actions of the long match, the one in place
// `replacedAt` (if any) replaced by `replacement`.
inline Replay copyOfLongMatch(std::size_t count, std::size_t replacedAt = kNowhere, const Action& replacement = {}) {
  const Replay& match = longMatch();
  Replay replay;
  for (const auto& [key, player] : match.players) replay.players[key] = player;
  std::size_t index = 0;
  for (const Action action : match.events) {
    if (index == count) break;
    replay.events.push_back(index++ == replacedAt ? replacement : action);
  }
  return replay;
}

}  // namespace tarvik::event_runs
