#pragma once

#include <cstdint>

#include "model/event.hpp"

namespace tarvik {

// How the event lines are stamped: "frame 03661", "(01:01.017)" or both.
enum class TimeFormat : std::uint8_t { Frame, Second, Both };

// The event kinds the event section shows; while none is chosen it shows
// every event.
class EventFilter {
 public:
  void show(EventKind kind) { kinds_ |= bit(kind); }
  [[nodiscard]] bool shows(EventKind kind) const { return kinds_ == 0 || (kinds_ & bit(kind)) != 0; }

 private:
  static std::uint16_t bit(EventKind kind) { return static_cast<std::uint16_t>(1U << static_cast<unsigned>(kind)); }
  static_assert(kEventKindCount <= 16);

  std::uint16_t kinds_ = 0;
};

// What the report writes besides the header and the in-progress line.
struct ReportSettings {
  bool showRoom = false;
  bool showDiscs = false;
  bool showPlayers = false;
  bool showEvents = false;
  TimeFormat timeFormat = TimeFormat::Frame;
  EventFilter eventFilter;
  // The processors the report may keep busy: the event lines of a long
  // replay are formed on as many threads.
  unsigned threads = 1;
};

}  // namespace tarvik
