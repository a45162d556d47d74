#pragma once

#include <cstdint>
#include <string>

#include "model/event.hpp"
#include "report/player_names.hpp"

namespace tarvik {

// Forms the text of one event, the part of an event line after the time
// stamp. Keeps its scratch texts between calls so that forming a line
// allocates nothing once they have grown.
class EventText {
 public:
  explicit EventText(const PlayerNames& names);

  // Appends the text to `out`. Raises UnhandledError for a player id the
  // table lacks (the leftmost lookup of the text names the key), an input
  // byte without table entry, and a TimeUpdate.
  void append(std::string& out, const Event& event, std::int32_t actor);

 private:
  std::string_view decoded(std::string& into, ByteView bytes);
  std::string_view reasonText(const Departure& departure);
  std::string_view inputText(const DiscMove& move);
  std::string_view pingText(const PingBroadcast& broadcast);
  void appendDeparture(std::string& out, const Departure& departure, std::int32_t actor);

  const PlayerNames& names_;
  std::string first_;
  std::string second_;
  std::string actorName_;   // names that need decoding are decoded here
  std::string otherName_;
};

}  // namespace tarvik
