#pragma once

#include <array>
#include <string>

#include "decoder/byte_reader.hpp"
#include "decoder/parser_state.hpp"
#include "decoder/result.hpp"
#include "model/action.hpp"

namespace tarvik {

// The label of an action's first byte. A list of actions ends where the
// input ends in front of that byte, so the label never reaches a message.
inline constexpr const char* kTimeUpdateLabel = "is it a time update?";

// Reads the actions one at a time. The texts and pings of an action read are
// views into the current chunk or into this reader's buffers: they hold
// until the next action is read, long enough to be copied into the list.
class ActionReader {
 public:
  ActionReader(ByteReader& in, ParserState& state) : in_(in), state_(state) {}

  // An optional frame delta (added to the frame counter modulo 2^32), the
  // actor, the event type and its payload.
  Result<Action> parseAction();

  // Actions up to the end of the input, into `events`. The input ending in
  // front of an action ends the list; anywhere else it is a failure. Throws
  // std::bad_alloc once the replay passes the state's memory limit.
  Status parseActions(ActionList& events);

 private:
  // Takes the disc moves that lie wholly inside the current chunk straight
  // into their records, without forming an Action.
  void pushDiscMovesInPlace(ActionList& events);
  // Stores an action read by the general readers; a joining player goes
  // into the player table too.
  void push(ActionList& events, const Action& action);
  Result<Action> parseEvent();
  Result<Event> parseNewPlayer();
  Result<Event> parseDeparture();
  Result<Event> parseTeamChange();
  Result<Event> parsePingBroadcast();

  ByteReader& in_;
  ParserState& state_;
  std::string textScratch_;
  std::string nameScratch_;    // a new player's name, kept while the country is read
  std::string reasonScratch_;  // a departure's reason, kept while the ban flag is read
  std::array<std::uint8_t, 255> pingBytes_{};
};

}  // namespace tarvik
