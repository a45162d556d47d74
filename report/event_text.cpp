#include "report/event_text.hpp"

#include "model/integer_text.hpp"
#include "model/unhandled_error.hpp"
#include "report/input_text.hpp"
#include "report/printf.hpp"
#include "report/utf8.hpp"

namespace tarvik {
namespace {

// Ids outside the signed keys (a departure's, a team change's) are looked up
// by their bits.
std::int32_t keyOf(std::uint32_t id) { return static_cast<std::int32_t>(id); }

}  // namespace

EventText::EventText(const PlayerNames& names) : names_(names) {}

std::string_view EventText::decoded(std::string& into, ByteView bytes) {
  into.clear();
  appendDecodedByteText(into, bytes);
  return into;
}

std::string_view EventText::reasonText(const Departure& departure) {
  if (!departure.reason) return "no reason";
  return decoded(first_, *departure.reason);
}

// Most disc moves take DiscMoveLines; the few that come here (a long name,
// an input byte without entry) have their text formed each time.
std::string_view EventText::inputText(const DiscMove& move) {
  second_.clear();
  appendInputText(second_, move.input.value());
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
    appendPrintf<"%s bans %s (%s)">(
        out, {names_(actor, actorName_), names_(keyOf(departure.dId), otherName_), reasonText(departure)});
  } else if (departure.kicked) {
    appendPrintf<"%s kicks %s (%s)">(
        out, {names_(actor, actorName_), names_(keyOf(departure.dId), otherName_), reasonText(departure)});
  } else {
    appendPrintf<"%s leaves">(out, {names_(keyOf(departure.dId), otherName_)});
  }
}

void EventText::append(std::string& out, const Event& event, std::int32_t actor) {
  switch (kindOf(event)) {
    case EventKind::NewPlayer: {
      const auto& join = std::get<NewPlayer>(event);
      appendPrintf<"new player joins: %s (from %s)">(out, {decoded(first_, join.npName), decoded(second_, join.npCountry)});
      return;
    }
    case EventKind::Departure: appendDeparture(out, std::get<Departure>(event), actor); return;
    case EventKind::ChangeAvatar:
      appendPrintf<"%s changes avatar to \"%s\"">(
          out, {names_(actor, actorName_), decoded(first_, std::get<ChangeAvatar>(event).avatar)});
      return;
    case EventKind::Chat:
      appendPrintf<"%s: \"%s\"">(out, {names_(actor, actorName_), decoded(first_, std::get<Chat>(event).message)});
      return;
    case EventKind::StartMatch: appendPrintf<"%s starts match">(out, {names_(actor, actorName_)}); return;
    case EventKind::StopMatch: appendPrintf<"%s stops match">(out, {names_(actor, actorName_)}); return;
    case EventKind::TeamChange: {
      const auto& change = std::get<TeamChange>(event);
      appendPrintf<"%s moves %s to %s">(
          out, {names_(actor, actorName_), names_(keyOf(change.playerId), otherName_), teamName(change.team)});
      return;
    }
    case EventKind::DiscMove:
      appendPrintf<"%s %s">(out, {names_(actor, actorName_), inputText(std::get<DiscMove>(event))});
      return;
    case EventKind::PingBroadcast:
      appendPrintf<"ping update: %s">(out, {pingText(std::get<PingBroadcast>(event))});
      return;
    case EventKind::TimeUpdate: throw UnhandledError("TimeUpdate");
  }
}

}  // namespace tarvik
