#include "decoder/actions.hpp"

#include "decoder/combinators.hpp"
#include "decoder/field_readers.hpp"

namespace tarvik {
namespace {

enum EventCode : std::uint8_t {
  kNewPlayerCode = 0,
  kDepartureCode = 1,
  kChatCode = 2,
  kStartMatchCode = 4,
  kStopMatchCode = 5,
  kDiscMoveCode = 6,
  kTeamChangeCode = 7,
  kChangeAvatarCode = 10,
  kPingBroadcastCode = 15,
};

// Pings travel as a quarter of their value in one byte; the product is kept
// whole (up to 1020), not cut to 8 bits.
constexpr std::uint16_t kPingScale = 4;

Player joiningPlayer(const NewPlayer& event) {
  Player player;
  player.name = ByteText(event.npName);
  player.initial = false;
  player.admin = event.npAdmin;
  player.team = Team::Spec;
  player.country = ByteText(event.npCountry);
  player.pDiscId = kNoDisc;
  return player;
}

std::uint32_t loadWord32(const std::uint8_t* at) { return static_cast<std::uint32_t>(loadBigEndian<4>(at)); }

// The longest disc move: flag, delta, actor, type, input.
constexpr std::size_t kLongestDiscMove = 11;

}  // namespace

void ActionReader::pushDiscMovesInPlace(ActionList& events) {
  const auto window = in_.window();
  const std::uint8_t* at = window.data();
  const std::uint8_t* const end = at + window.size();
  std::uint32_t frame = state_.curFrame;
  while (end - at >= static_cast<std::ptrdiff_t>(kLongestDiscMove) && at[0] <= 1) {
    const bool timeUpdate = at[0] == 1;
    const std::uint8_t* actor = at + (timeUpdate ? 5 : 1);
    if (actor[4] != kDiscMoveCode) break;
    if (timeUpdate) frame += loadWord32(at + 1);
    events.push_back(Action{static_cast<std::int32_t>(loadWord32(actor)), frame, DiscMove{DeferredInput{actor[5]}}});
    at = actor + 6;
  }
  state_.curFrame = frame;
  in_.skip(static_cast<std::size_t>(at - window.data()));
}

Status ActionReader::parseActions(ActionList& events) {
  // Most actions are disc moves that lie wholly inside the chunk: they are
  // taken in place between the actions read by the general readers.
  pushDiscMovesInPlace(events);
  return many(in_, [&] { return parseAction(); },
              [&](const Action& action) {
                events.push_back(action);
                pushDiscMovesInPlace(events);
              });
}

Result<Action> ActionReader::parseAction() {
  bool timeUpdate = false;
  TARVIK_READ(timeUpdate, labelled(in_, kTimeUpdateLabel, [&] { return parseBool(in_); }));
  if (timeUpdate) {
    std::uint32_t delta = 0;
    TARVIK_READ(delta, in_.word32());
    state_.curFrame += delta;  // wraps at 2^32
  }
  return parseEvent();
}

Result<Action> ActionReader::parseEvent() {
  Action action;
  std::uint32_t actor = 0;
  TARVIK_READ(actor, in_.word32());
  action.actPlayerId = static_cast<std::int32_t>(actor);
  action.actFrameCount = state_.curFrame;
  std::uint8_t code = 0;
  TARVIK_READ(code, in_.byte());
  switch (code) {
    case kDiscMoveCode: {
      std::uint8_t input = 0;
      TARVIK_READ(input, in_.byte());
      action.actEvent = DiscMove{DeferredInput{input}};
      return action;
    }
    case kNewPlayerCode: TARVIK_READ(action.actEvent, parseNewPlayer()); return action;
    case kDepartureCode: TARVIK_READ(action.actEvent, parseDeparture()); return action;
    case kChatCode: {
      std::string_view message;
      TARVIK_READ(message, in_.text(textScratch_));
      action.actEvent = Chat{message};
      return action;
    }
    case kChangeAvatarCode: {
      std::string_view avatar;
      TARVIK_READ(avatar, in_.text(textScratch_));
      action.actEvent = ChangeAvatar{avatar};
      return action;
    }
    case kStartMatchCode: action.actEvent = StartMatch{}; return action;
    case kStopMatchCode: action.actEvent = StopMatch{}; return action;
    case kTeamChangeCode: TARVIK_READ(action.actEvent, parseTeamChange()); return action;
    case kPingBroadcastCode: TARVIK_READ(action.actEvent, parsePingBroadcast()); return action;
    default: return in_.failHere(FailureKind::UnknownEventType, code);
  }
}

Result<Event> ActionReader::parseNewPlayer() {
  NewPlayer event;
  std::uint32_t id = 0;
  TARVIK_READ(id, in_.word32());
  event.npId = static_cast<std::int32_t>(id);
  std::string_view name;
  TARVIK_READ(name, in_.text(textScratch_));
  nameScratch_.assign(name);  // the next reads may replace the chunk it lies in
  event.npName = nameScratch_;
  TARVIK_READ(event.npAdmin, parseBool(in_));
  TARVIK_READ(event.npCountry, in_.text(textScratch_));
  state_.playerTable.insert_or_assign(event.npId, joiningPlayer(event));
  return Event(event);
}

Result<Event> ActionReader::parseDeparture() {
  Departure event;
  std::uint16_t id = 0;
  TARVIK_READ(id, in_.word16());
  event.dId = id;
  TARVIK_READ(event.kicked, parseBool(in_));
  if (event.kicked) {
    std::string_view reason;
    TARVIK_READ(reason, in_.text(textScratch_));
    reasonScratch_.assign(reason);  // the ban flag may lie in the next chunk
    event.reason = ByteView(reasonScratch_);
  }
  TARVIK_READ(event.banned, parseBool(in_));
  return Event(event);
}

Result<Event> ActionReader::parseTeamChange() {
  TeamChange event;
  TARVIK_READ(event.playerId, in_.word32());
  TARVIK_READ(event.team, parseTeam(in_));
  return Event(event);
}

Result<Event> ActionReader::parsePingBroadcast() {
  std::uint8_t n = 0;
  TARVIK_READ(n, in_.byte());
  std::uint32_t index = 0;
  TARVIK_CHECK(count(n, [&] { return in_.byte(); }, [&](std::uint8_t ping) {
    pings_[index] = Ping{index, static_cast<std::uint16_t>(ping * kPingScale)};
    ++index;
  }));
  return Event(PingBroadcast{std::span<const Ping>(pings_.data(), n)});
}

}  // namespace tarvik
