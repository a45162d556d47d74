#include "report/event_text.hpp"

#include <array>

#include "model/unhandled_error.hpp"
#include "report/integer_text.hpp"
#include "report/printf.hpp"
#include "report/utf8.hpp"

namespace tarvik {
namespace {

// Ids outside the signed keys (a departure's, a team change's) are looked up
// by their bits.
std::int32_t keyOf(std::uint32_t id) { return static_cast<std::int32_t>(id); }

std::string_view directionArrow(Direction direction) {
  static constexpr std::array<std::string_view, 4> kArrows = {"\u2191", "\u2190", "\u2193", "\u2192"};
  return kArrows[static_cast<std::size_t>(direction)];
}

}  // namespace

std::string_view EventText::decoded(std::string& into, ByteView bytes) {
  into.clear();
  appendDecodedByteText(into, bytes);
  return into;
}

std::string_view EventText::reasonText(const Departure& departure) {
  if (!departure.reason) return "no reason";
  return decoded(first_, *departure.reason);
}

std::string_view EventText::inputText(const DiscMove& move) {
  const Input input = move.input.value();
  arrows_.clear();
  for (Direction direction : input.directions) arrows_.append(directionArrow(direction));
  second_.clear();
  switch (input.kind) {
    case InputKind::Nop: return "stops moving";
    case InputKind::Kick: return "kicks";
    case InputKind::Move: appendPrintf(second_, "moves %s", {arrows_}); break;
    case InputKind::MoveKick: appendPrintf(second_, "moves %s and kicks", {arrows_}); break;
  }
  return second_;
}

std::string_view EventText::pingText(const PingBroadcast& broadcast) {
  first_.clear();
  first_.push_back('[');
  for (const Ping& entry : broadcast.pings) {
    if (first_.size() > 1) first_.push_back(',');
    first_.push_back('(');
    appendUnsigned(first_, entry.index);
    first_.push_back(',');
    appendUnsigned(first_, entry.ping);
    first_.push_back(')');
  }
  first_.push_back(']');
  return first_;
}

// The acting player (the admin who kicks or bans) is named first, the
// departing player second; a plain departure names only the one who left.
void EventText::appendDeparture(std::string& out, const Departure& departure, std::int32_t actor) {
  if (departure.banned) {
    appendPrintf(out, "%s bans %s (%s)", {names_(actor), names_(keyOf(departure.dId)), reasonText(departure)});
  } else if (departure.kicked) {
    appendPrintf(out, "%s kicks %s (%s)", {names_(actor), names_(keyOf(departure.dId)), reasonText(departure)});
  } else {
    appendPrintf(out, "%s leaves", {names_(keyOf(departure.dId))});
  }
}

void EventText::append(std::string& out, const Event& event, std::int32_t actor) {
  switch (kindOf(event)) {
    case EventKind::NewPlayer: {
      const auto& join = std::get<NewPlayer>(event);
      appendPrintf(out, "new player joins: %s (from %s)",
                   {decoded(first_, join.npName), decoded(second_, join.npCountry)});
      return;
    }
    case EventKind::Departure: appendDeparture(out, std::get<Departure>(event), actor); return;
    case EventKind::ChangeAvatar:
      appendPrintf(out, "%s changes avatar to \"%s\"",
                   {names_(actor), decoded(first_, std::get<ChangeAvatar>(event).avatar)});
      return;
    case EventKind::Chat:
      appendPrintf(out, "%s: \"%s\"", {names_(actor), decoded(first_, std::get<Chat>(event).message)});
      return;
    case EventKind::StartMatch: appendPrintf(out, "%s starts match", {names_(actor)}); return;
    case EventKind::StopMatch: appendPrintf(out, "%s stops match", {names_(actor)}); return;
    case EventKind::TeamChange: {
      const auto& change = std::get<TeamChange>(event);
      appendPrintf(out, "%s moves %s to %s", {names_(actor), names_(keyOf(change.playerId)), teamName(change.team)});
      return;
    }
    case EventKind::DiscMove:
      appendPrintf(out, "%s %s", {names_(actor), inputText(std::get<DiscMove>(event))});
      return;
    case EventKind::PingBroadcast:
      appendPrintf(out, "ping update: %s", {pingText(std::get<PingBroadcast>(event))});
      return;
    case EventKind::TimeUpdate: throw UnhandledError("TimeUpdate");
  }
}

}  // namespace tarvik
